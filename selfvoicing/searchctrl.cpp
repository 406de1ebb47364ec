/*
 * Speaks text controls and search fields. A handler appended to the shared handler list chooses an
 * adapter by the window's class; for a search field it also puts a second adapter on the text
 * control inside, where there is one. Both adapters look up the search field from the window they
 * sit on, so they give the same words for it. Both are entered in the caller's record, which
 * Unadapt is given back later. The module adds the handler at start and removes it at exit.
 */
#include "selfvoicing/searchctrl.h"

#include "core/speechevent.h"
#include "core/windowutils.h"
#include "selfvoicing/adapterwords.h"
#include "selfvoicing/selfvoicing.h"

#include <wx/srchctrl.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(SySearchCtrlAdapter, SyTextCtrlAdapter);

SySearchCtrlAdapter::SySearchCtrlAdapter()
{
    Bind(wxEVT_TEXT_ENTER, &SySearchCtrlAdapter::OnTextEnter, this);
    // A native field reports Return as a search.
    Bind(wxEVT_SEARCH, &SySearchCtrlAdapter::OnTextEnter, this);
}

// An adapter on the field itself finds it at once, one on the inner text control finds it as the
// parent. Only one level is climbed.
wxSearchCtrl* SySearchCtrlAdapter::GetSearchCtrl() const
{
    if (!m_window)
        return nullptr;
    if (wxSearchCtrl* search = SyWindowAs<wxSearchCtrl>(m_window))
        return search;
    return SyWindowAs<wxSearchCtrl>(m_window->GetParent());
}

// Gives the search field even when the adapter sits on the inner control; m_window remains the
// window that was really adapted.
wxWindow* SySearchCtrlAdapter::GetWindow() const
{
    return GetSearchCtrl();
}

wxTextEntryBase* SySearchCtrlAdapter::GetTextEntry()
{
    // Adapt sets a text control for the inner adapter only. The one on the field itself goes
    // through wxSearchCtrl, which is a text entry too.
    if (m_textCtrl)
        return m_textCtrl;
    return GetSearchCtrl();
}

wxString SySearchCtrlAdapter::GetTypeName()
{
    return _("search control");
}

wxString SySearchCtrlAdapter::GetLabel()
{
    return GetStaticLabel();
}

wxString SySearchCtrlAdapter::GetStateText(bool brief)
{
    if (!GetSearchCtrl())
        return wxString();
    wxString text = GetLabel();
    const wxString content = GetContentText(brief);
    if (!content.empty())
    {
        EndDescriptionSentence(text);
        text << wxT(" ") << content;
    }
    SyAppendNotAvailable(m_window, text);
    return text;
}

// Brief or not, the sentence is the same: "cat" gives "The search string is cat." and an empty
// field is spoken as "empty".
wxString SySearchCtrlAdapter::GetContentText(bool)
{
    wxSearchCtrl* search = GetSearchCtrl();
    if (!search)
        return wxString();
    const wxString value = search->GetValue();
    return SyFormatSentence(_("The search string is %s."), value.empty() ? _("empty") : value);
}

void SySearchCtrlAdapter::OnTextEnter(wxCommandEvent& event)
{
    // Skipped before any return, so the program's own handler still gets the Return whatever
    // happens here.
    event.Skip();
    wxSearchCtrl* search = GetSearchCtrl();
    // Command events climb from child to parent, so one can pass an adapter it was not meant for.
    // The id keeps each adapter to its own window's events.
    if (!search || !m_window || event.GetId() != m_window->GetId())
        return;
    const wxString value = search->GetValue();
    Say(SyFormatSentence(_("activating search string %s."), value.empty() ? _("empty") : value),
        SySpeechFlagClearChannel, SySpeechLevelReading);
}

wxIMPLEMENT_DYNAMIC_CLASS(SyTextCtrlVoiceAdaptationHandler, SyVoiceAdaptationHandler);

bool SyTextCtrlVoiceAdaptationHandler::CanHandle(wxWindow* window)
{
    return window->IsKindOf(wxCLASSINFO(wxSearchCtrl)) || window->IsKindOf(wxCLASSINFO(wxTextCtrl));
}

SyAdapter* SyTextCtrlVoiceAdaptationHandler::CreateAdapter(wxWindow* window)
{
    // Asked first: where wxSearchCtrl derives from wxTextCtrl, the test below would match a search
    // field as well.
    if (window->IsKindOf(wxCLASSINFO(wxSearchCtrl)))
        return new SySearchCtrlAdapter;
    if (wxTextCtrl* text = SyWindowAs<wxTextCtrl>(window))
        return new SyTextCtrlAdapter(text);
    return nullptr;
}

bool SyTextCtrlVoiceAdaptationHandler::Adapt(wxWindow* window, SySpeech* speech,
                                             wxShortcutManager* shortcutManager,
                                             SyAdaptationRecord& record)
{
    if (!SyVoiceAdaptationHandler::Adapt(window, speech, shortcutManager, record))
        return false;
    if (!window->IsKindOf(wxCLASSINFO(wxSearchCtrl)))
        return true;
    wxTextCtrl* inner = SyWindowAs<wxTextCtrl>(FindChildOfClass(window, wxCLASSINFO(wxTextCtrl)));
    // Without an inner control the adapter on the field does all the work. An inner control that
    // has an adapter already must not get a second.
    if (!inner || FindAdapter(inner))
        return true;
    SySearchCtrlAdapter* adapter = new SySearchCtrlAdapter;
    adapter->SetWindow(inner);
    adapter->SetTextCtrl(inner);
    if (speech)
        adapter->SetSpeech(speech);
    if (shortcutManager)
        adapter->SetShortcutManager(shortcutManager);
    // The record holds the adapter only weakly, so it does not free it; the adapter has to go with
    // its window.
    adapter->SetDeleteWithWindow(true);
    record.Add(inner, adapter);
    inner->PushEventHandler(adapter);
    return true;
}

bool SyTextCtrlVoiceAdaptationHandler::Unadapt(wxWindow* window, SyAdaptationRecord& record)
{
    SyVoiceAdaptationHandler::Unadapt(window, record);
    if (window->IsKindOf(wxCLASSINFO(wxSearchCtrl)))
    {
        // The inner control is undone here because AdaptChildren keeps the general walk away from
        // it.
        if (wxWindow* inner = FindChildOfClass(window, wxCLASSINFO(wxTextCtrl)))
            SyVoiceAdaptationHandler::Unadapt(inner, record);
    }
    return true;
}

bool SyTextCtrlVoiceAdaptationHandler::AdaptChildren(wxWindow*)
{
    // Adapt has dealt with the inner control itself, so the walk in SySelfVoicing must not go into
    // the field.
    return false;
}

wxIMPLEMENT_DYNAMIC_CLASS(SyTextAdaptationModule, wxModule);

SyTextAdaptationModule::SyTextAdaptationModule()
{
    // wxWidgets initialises a module's dependencies before it and shuts them down after it, so the
    // other module's OnInit comes before this handler is added.
    AddDependency(wxCLASSINFO(SySelfVoicingModule));
}

bool SyTextAdaptationModule::OnInit()
{
    GetVoiceAdaptationHandlers().push_back(std::make_unique<SyTextCtrlVoiceAdaptationHandler>());
    return true;
}

void SyTextAdaptationModule::OnExit()
{
    SyVoiceAdaptationHandlerList& handlers = GetVoiceAdaptationHandlers();
    // Found by class and not by position, since other handlers may have been added after it.
    // Erasing the unique_ptr deletes the handler.
    handlers.erase(std::remove_if(handlers.begin(), handlers.end(),
                                  [](const std::unique_ptr<SyVoiceAdaptationHandler>& handler) {
                                      return handler->IsKindOf(
                                          wxCLASSINFO(SyTextCtrlVoiceAdaptationHandler));
                                  }),
                   handlers.end());
}
