/*
 * Presents the engine's voices as token objects that can be listed, found by id and described.
 * SpEnumTokens creates a category, selects the voices and asks for an enumerator, which hands out
 * one ready token for each voice. A token made by SpNewToken starts blank instead and takes its
 * voice from SetId. An empty m_identifier marks the blank state, in which the getters refuse to
 * answer. Listing voices and resolving an id both need a current engine.
 */
#include "engines/sapi/sapitoken.h"
#include "engines/sapi/sapiengine.h"
#include "engines/sapi/sapitokenimpl.h"

#include <vector>

const wchar_t* const SPCAT_VOICES = L"Voices";

namespace
{
// The constructor puts this before the voice's identifier and SetId strips it again, so both must
// use the same prefix.
const wxString kTokensPrefix = wxString(SPCAT_VOICES) + wxT("\\Tokens\\");

// Walks a list fixed at creation, so a later change to the engine's voices does not alter a
// running enumeration.
class SpTokenEnumerator : public SpRefCounted<IEnumSpObjectTokens>
{
public:
    explicit SpTokenEnumerator(std::vector<SpPtr<ISpObjectToken>> tokens) : m_tokens(std::move(tokens))
    {
    }

    // Each token handed out carries a reference that the caller must release. With three tokens
    // and a count of 2, the first call gives two and S_OK, the second one and S_FALSE. Without
    // fetched the caller could not tell how many slots were filled, so it may be null only for a
    // count of 1.
    HRESULT Next(ULONG count, ISpObjectToken** tokens, ULONG* fetched) override
    {
        if (!tokens || (!fetched && count != 1))
            return E_POINTER;
        ULONG n = 0;
        for (; n < count && m_next < m_tokens.size(); ++n, ++m_next)
        {
            tokens[n] = m_tokens[m_next].Get();
            tokens[n]->AddRef();
        }
        if (fetched)
            *fetched = n;
        return n == count ? S_OK : S_FALSE;
    }

    HRESULT Reset() override
    {
        m_next = 0;
        return S_OK;
    }

    HRESULT GetCount(ULONG* count) override
    {
        if (!count)
            return E_POINTER;
        *count = ULONG(m_tokens.size());
        return S_OK;
    }

private:
    std::vector<SpPtr<ISpObjectToken>> m_tokens;
    size_t m_next = 0;
};

class SpObjectTokenCategory : public SpRefCounted<ISpObjectTokenCategory>
{
public:
    HRESULT SetId(const wchar_t* categoryId, BOOL) override
    {
        if (!categoryId)
            return E_POINTER;
        if (wxString(categoryId) != SPCAT_VOICES)
            return SPERR_NOT_FOUND;
        m_set = true;
        return S_OK;
    }

    HRESULT EnumTokens(const wchar_t* required, const wchar_t* optional,
                       IEnumSpObjectTokens** tokens) override
    {
        if (!tokens)
            return E_POINTER;
        *tokens = nullptr;
        // SetId must have succeeded first, although "Voices" is the one category it accepts.
        if (!m_set)
            return SPERR_UNINITIALIZED;
        // Attribute filters are refused rather than ignored, so a caller never takes the full list
        // for a filtered one; null and empty strings mean no filter.
        if ((required && *required) || (optional && *optional))
            return E_NOTIMPL;
        const std::shared_ptr<SpEngine> engine = SpEngine::Current();
        if (!engine)
            return CO_E_NOTINITIALIZED;
        std::vector<SpPtr<ISpObjectToken>> list;
        for (const SpVoiceInfo& voice : engine->Voices())
            list.emplace_back(new SpObjectToken(voice), false);
        *tokens = new SpTokenEnumerator(std::move(list));
        return S_OK;
    }

private:
    bool m_set = false;
};
} // namespace

SpObjectToken::SpObjectToken(const SpVoiceInfo& voice)
    : m_id(kTokensPrefix + wxString::FromUTF8(voice.identifier)),
      m_description(voice.name),
      m_identifier(voice.identifier)
{
}

// Gives a blank token its voice, once; a token that already has one returns E_FAIL. The members
// change only after the voice is found, so a failed call leaves the token blank and SetId can be
// tried again.
HRESULT SpObjectToken::SetId(const wchar_t* categoryId, const wchar_t* tokenId, BOOL)
{
    if (!tokenId)
        return E_POINTER;
    if (!m_identifier.empty())
        return E_FAIL;
    if (categoryId && wxString(categoryId) != SPCAT_VOICES)
        return SPERR_NOT_FOUND;
    const wxString id(tokenId);
    wxString file;
    // On a match, file receives what follows the prefix: the voice identifier to look up.
    if (!id.StartsWith(kTokensPrefix, &file))
        return SPERR_NOT_FOUND;
    const std::shared_ptr<SpEngine> engine = SpEngine::Current();
    if (!engine)
        return CO_E_NOTINITIALIZED;
    const SpVoiceInfo* voice = engine->FindVoice(file.utf8_string());
    if (!voice)
        return SPERR_NOT_FOUND;
    m_id = id;
    m_description = voice->name;
    m_identifier = voice->identifier;
    return S_OK;
}

HRESULT SpObjectToken::GetId(wxString* tokenId)
{
    if (!tokenId)
        return E_POINTER;
    if (m_identifier.empty())
        return SPERR_UNINITIALIZED;
    *tokenId = m_id;
    return S_OK;
}

HRESULT SpObjectToken::GetStringValue(const wchar_t* valueName, wxString* value)
{
    if (!value)
        return E_POINTER;
    if (m_identifier.empty())
        return SPERR_UNINITIALIZED;
    // A null or empty name asks for the default value. The language's hexadecimal form, "409"
    // here, gives the same description.
    const wxString name = valueName ? wxString(valueName) : wxString();
    if (name.empty() || name == wxString::Format(wxT("%X"), SpGetUserDefaultUILanguage()))
    {
        *value = m_description;
        return S_OK;
    }
    return SPERR_NOT_FOUND;
}

HRESULT SpNewToken(IUnknown** object)
{
    *object = new SpObjectToken();
    return S_OK;
}

HRESULT SpNewTokenCategory(IUnknown** object)
{
    *object = new SpObjectTokenCategory();
    return S_OK;
}

LANGID SpGetUserDefaultUILanguage()
{
    return 0x409;
}

// Asks for the description under the language's hexadecimal name, then for the default one.
// Language 0x407 asks for "407", which SpObjectToken does not find, so the null name supplies the
// text. Other errors, such as a blank token's, are returned without a second try.
HRESULT SpGetDescription(ISpObjectToken* token, wxString* description, LANGID language)
{
    if (!token || !description)
        return E_POINTER;
    const wxString name = wxString::Format(wxT("%X"), language);
    HRESULT hr = token->GetStringValue(name.wc_str(), description);
    if (hr == SPERR_NOT_FOUND)
        hr = token->GetStringValue(nullptr, description);
    return hr;
}

// Only EnumTokens writes to tokens, so when an earlier step fails the caller's pointer keeps its
// old value; check the result before using it.
HRESULT SpEnumTokens(const wchar_t* categoryId, const wchar_t* requiredAttributes,
                     const wchar_t* optionalAttributes, IEnumSpObjectTokens** tokens)
{
    SpPtr<ISpObjectTokenCategory> category;
    HRESULT hr = CoCreateInstance(CLSID_SpObjectTokenCategory, category.Receive());
    if (SUCCEEDED(hr))
        hr = category->SetId(categoryId, false);
    if (SUCCEEDED(hr))
        hr = category->EnumTokens(requiredAttributes, optionalAttributes, tokens);
    return hr;
}
