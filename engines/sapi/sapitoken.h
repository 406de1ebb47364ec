#pragma once

// Voice tokens and the voices category: one token per installed espeak-ng voice (mbrola
// voices left out), each with its id and its description.

#include "engines/sapi/sapidefs.h"

#include <wx/string.h>

// The category of voice tokens; a token's id is this, "\Tokens\" and the espeak voice file.
extern const wchar_t* const SPCAT_VOICES;

class ISpObjectToken : public IUnknown
{
public:
    // Makes this token the one with the id in the category; SPERR_NOT_FOUND when none has it.
    virtual HRESULT SetId(const wchar_t* categoryId, const wchar_t* tokenId,
                          BOOL createIfNotExist) = 0;
    virtual HRESULT GetId(wxString* tokenId) = 0;
    // A named value; "" is the default value (the description), and the description in a
    // language is the value named by the language id in upper-case hexadecimal ("409").
    virtual HRESULT GetStringValue(const wchar_t* valueName, wxString* value) = 0;
};

class IEnumSpObjectTokens : public IUnknown
{
public:
    // Hands out up to count tokens, each with a reference; S_FALSE when fewer were left.
    virtual HRESULT Next(ULONG count, ISpObjectToken** tokens, ULONG* fetched) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT GetCount(ULONG* count) = 0;
};

class ISpObjectTokenCategory : public IUnknown
{
public:
    // Only SPCAT_VOICES exists.
    virtual HRESULT SetId(const wchar_t* categoryId, BOOL createIfNotExist) = 0;
    // Every token of the category, in espeak-ng's order; the attribute filters are not offered
    // and must be null.
    virtual HRESULT EnumTokens(const wchar_t* requiredAttributes, const wchar_t* optionalAttributes,
                               IEnumSpObjectTokens** tokens) = 0;
};

// The user's interface language for descriptions: English (0x409).
LANGID SpGetUserDefaultUILanguage();

// The token's description in the language, else its default value.
HRESULT SpGetDescription(ISpObjectToken* token, wxString* description,
                         LANGID language = SpGetUserDefaultUILanguage());

// Enumerates a category's tokens in one step.
HRESULT SpEnumTokens(const wchar_t* categoryId, const wchar_t* requiredAttributes,
                     const wchar_t* optionalAttributes, IEnumSpObjectTokens** tokens);
