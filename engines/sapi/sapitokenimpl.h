#pragma once

// The voice token as the voice sees it: the espeak voice file behind the description.

#include "engines/sapi/sapitoken.h"

#include <string>

struct SpVoiceInfo;

class SpObjectToken : public SpRefCounted<ISpObjectToken>
{
public:
    SpObjectToken() = default;
    explicit SpObjectToken(const SpVoiceInfo& voice);

    HRESULT SetId(const wchar_t* categoryId, const wchar_t* tokenId, BOOL createIfNotExist) override;
    HRESULT GetId(wxString* tokenId) override;
    HRESULT GetStringValue(const wchar_t* valueName, wxString* value) override;

    // Empty until the token has an id.
    const std::string& Identifier() const { return m_identifier; }
    const wxString& Description() const { return m_description; }

private:
    wxString m_id;
    wxString m_description;
    std::string m_identifier;
};
