/*
 * Makes the player behind the media panel: whatever a replaceable factory returns, or else a
 * hidden wxMediaCtrl. Loading turns the path into an absolute file URL first. The factory is
 * shared by the whole process, so setting one affects only players created afterwards.
 */
#include "library/mediaplayer.h"

#include <wx/filename.h>
#include <wx/uri.h>

namespace
{
SyMediaPlayer::Factory& FactoryInUse()
{
    static SyMediaPlayer::Factory factory;
    return factory;
}
} // namespace

std::unique_ptr<SyMediaPlayer> SyMediaPlayer::Create(wxWindow* parent, wxWindowID id)
{
    if (FactoryInUse())
        return FactoryInUse()(parent, id);
    return std::make_unique<SyMediaCtrlPlayer>(parent, id);
}

void SyMediaPlayer::SetFactory(Factory factory)
{
    FactoryInUse() = std::move(factory);
}

SyMediaCtrlPlayer::SyMediaCtrlPlayer(wxWindow* parent, wxWindowID id)
    : m_ctrl(new wxMediaCtrl(parent, id, wxString(), wxDefaultPosition, wxSize(100, 100), wxBORDER_NONE,
                             wxString(), wxDefaultValidator, wxT("mediaCtrl")))
{
    m_ctrl->Hide();
}

wxWindow* SyMediaCtrlPlayer::GetWindow() const
{
    return m_ctrl;
}

bool SyMediaCtrlPlayer::Load(const wxString& path)
{
    return m_ctrl->Load(wxURI(FileUrl(path)));
}

wxString SyMediaCtrlPlayer::FileUrl(const wxString& path)
{
    wxFileName name(path);
    name.MakeAbsolute();
    // These are the bytes of the file system's encoding, so a non-ASCII character becomes one
    // escape per byte: under UTF-8 "é" gives %C3%A9, and a blank gives %20. The loop below also
    // copes with a null buffer.
    const wxCharBuffer bytes = name.GetFullPath().fn_str();
    wxString url = wxT("file://");
    for (const char* p = bytes.data(); p && *p; ++p)
    {
        const unsigned char c = static_cast<unsigned char>(*p);
        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved)
            url += wxUniChar(c);
        else
            url += wxString::Format(wxT("%%%02X"), c);
    }
    return url;
}
