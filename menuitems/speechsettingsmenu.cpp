/*
 * Builds the speech settings menu and applies what is changed in it to the live speech service.
 * The activator makes the top menu and one submenu for each of the two channels, with rows whose
 * validators read and write the service's own policy, voice settings and locations. Changes that
 * need more than a stored value arrive as events at SySpeechSettingsMenuItem, which tells the
 * channel from the event's id and acts on that channel's engine. A new engine also refills the
 * channel's voice row, which the handler finds through the activator. Engine, voice and mode
 * changes end in a check that the two voices can speak at the same time.
 */
#include "menuitems/speechsettingsmenu.h"

#include "core/menu.h"
#include "core/menucontroller.h"
#include "core/sentence.h"
#include "core/speechservice.h"
#include "core/stringtoid.h"
#include "menuitems/choiceitem.h"
#include "menuitems/folderitem.h"
#include "menuitems/kindof.h"
#include "menuitems/modalmenu.h"
#include "menuitems/rangeitem.h"
#include "menuitems/toggleitem.h"

#include <wx/intl.h>
#include <wx/spinctrl.h>

wxIMPLEMENT_CLASS(SySpeechSettingsMenuItem, SyMenuItem);
wxIMPLEMENT_DYNAMIC_CLASS(SySpeechSettingsActivator, SyActivator);
wxIMPLEMENT_DYNAMIC_CLASS(SySpeechProgramLocationValidator, SyValidator);
wxIMPLEMENT_DYNAMIC_CLASS(SySpeechDataLocationValidator, SyValidator);

namespace
{
// BuildChannelMenu indexes this by channel number, so the order must follow the channel constants,
// main first. BindHandlers makes its ids from the same suffixes, such as VOLUME_CONTENT, and the
// handlers spell out the main ones.
const wxString kChannelSuffixes[] = {wxT("_MAIN"), wxT("_CONTENT")};

// Looks for an exact match, case included. With names A and B, B gives 1, while C gives the
// caller's fallback: 0, the first entry, for engines and -1, no selection, for voices.
int SelectionIn(const wxArrayString& names, const wxString& name, int missing)
{
    const int index = names.Index(name, true);
    return index == wxNOT_FOUND ? missing : index;
}

// A location row follows the engine: empty and disabled when the engine has no such location.
template <typename Item>
void LocationToMenu(SyMenuItem* owner, wxTextToSpeech* speech, int capability,
                    wxString (wxTextToSpeech::*get)() const)
{
    Item* item = KindOf<Item>(owner);
    if (!item || !speech)
        return;
    const bool has = speech->HasCapability(capability);
    // The getter is called only when the engine has the capability; otherwise the row is emptied,
    // so that it cannot go on showing the location of an earlier engine.
    item->SetPath(has ? (speech->*get)() : wxString());
    item->SetEnabled(has);
}

// The way back from the row to the engine. A row without the capability was emptied by
// LocationToMenu, so that text must not reach the setter.
template <typename Item>
void LocationFromMenu(SyMenuItem* owner, wxTextToSpeech* speech, int capability,
                      wxString (wxTextToSpeech::*get)() const, void (wxTextToSpeech::*set)(const wxString&))
{
    Item* item = KindOf<Item>(owner);
    if (!item || !speech || !speech->HasCapability(capability))
        return;
    // The setter is called for a real change only, so passing through the menu leaves the engine's
    // location alone.
    if (item->GetPath() != (speech->*get)())
        (speech->*set)(item->GetPath());
}
} // namespace

// Binds as well, because Clone starts from this constructor and the handlers must be tied to the
// new object, not to the one being copied.
SySpeechSettingsMenuItem::SySpeechSettingsMenuItem() : m_speech(nullptr), m_controller(nullptr)
{
    BindHandlers();
}

SySpeechSettingsMenuItem::SySpeechSettingsMenuItem(SyMenuController* controller, SySpeech* speech)
    : SyMenuItem(_("Speech Settings"), _("Lets you change various speech options."), wxEmptyString),
      m_speech(speech),
      m_controller(controller)
{
    SetDynamic(true);
    SetActivator(new SySpeechSettingsActivator(speech));
    BindHandlers();
}

// The bindings sit on this item and go by id, so they stay valid when the submenu and its rows are
// built anew. Each handler is bound once for each channel.
void SySpeechSettingsMenuItem::BindHandlers()
{
    for (const wxString& suffix : kChannelSuffixes)
    {
        Bind(wxEVT_CHOICE, &SySpeechSettingsMenuItem::OnSpeechEngineSelected, this,
             SyStringToId(wxT("SPEECHENGINE") + suffix));
        Bind(wxEVT_CHOICE, &SySpeechSettingsMenuItem::OnVoiceSelected, this, SyStringToId(wxT("VOICE") + suffix));
        Bind(wxEVT_SPINCTRL, &SySpeechSettingsMenuItem::OnVolumeChanged, this, SyStringToId(wxT("VOLUME") + suffix));
        Bind(wxEVT_SPINCTRL, &SySpeechSettingsMenuItem::OnSpeedChanged, this, SyStringToId(wxT("SPEED") + suffix));
    }
    // There is one row for this mode, not one for each channel, so the id has no suffix.
    Bind(wxEVT_CHECKBOX, &SySpeechSettingsMenuItem::OnMultipleVoicesToggled, this,
         SyStringToId(wxT("ENABLE_MULTIPLEVOICES")));
}

SyMenuItem* SySpeechSettingsMenuItem::Clone() const
{
    SySpeechSettingsMenuItem* item = new SySpeechSettingsMenuItem;
    item->Copy(*this);
    return item;
}

void SySpeechSettingsMenuItem::Copy(const SySpeechSettingsMenuItem& source)
{
    SyMenuItem::Copy(source);
    m_speech = source.m_speech;
    m_controller = source.m_controller;
}

// Whatever is not the main id counts as the content channel. This holds because each handler using
// it is bound to exactly two ids: for volume, VOLUME_MAIN gives the main channel and
// VOLUME_CONTENT the other.
int SySpeechSettingsMenuItem::ChannelOf(const wxEvent& event, const wxString& mainId)
{
    return event.GetId() == SyStringToId(mainId) ? SySpeechChannelMain : SySpeechChannelContent;
}

// Points at the service's own channel, which the caller must not delete; null when there is no
// service.
wxTextToSpeech* SySpeechSettingsMenuItem::ChannelSpeech(int channel) const
{
    return m_speech ? &m_speech->GetChannel(channel, false) : nullptr;
}

void SySpeechSettingsMenuItem::OnSpeechEngineSelected(wxCommandEvent& event)
{
    const int channel = ChannelOf(event, wxT("SPEECHENGINE_MAIN"));
    wxTextToSpeech* speech = ChannelSpeech(channel);
    if (!speech)
        return;
    const wxArrayString names = speech->GetEngineNames();
    const wxArrayString displayNames = speech->GetEngineDisplayNames();
    const int index = event.GetInt();
    // The event's number is a position in the row's list, which was filled from the same engine
    // names. It is checked against the list as it is now, and no selection, a position past the
    // end or an empty name changes nothing.
    if (index < 0 || size_t(index) >= names.size() || names[index].empty())
        return;
    const wxString name = names[index];

    m_speech->Stop();
    // Remembered before the switch, as the way back if the chosen engine cannot be set.
    const wxString old = speech->GetEngine();
    if (speech->SetEngine(name))
    {
        // Said by the engine just chosen, on its own channel; kept, since the choice menu's end
        // lists the channel's menu again, which clears what waits on Main. Ended, so that menu
        // is not read on from the engine's name.
        wxString selected = wxString::Format(_("Selected speech engine %s"), displayNames[index]);
        EndSentence(selected);
        // The content flag sends the sentence to the content channel: keep alone for the main
        // engine, keep and content together for the other.
        if (m_controller)
            m_controller->EmitSpeechEvent(
                wxT("TEXT"), selected, SyShowMenuReasonDescend,
                SySpeechFlagKeep | (channel == SySpeechChannelMain ? 0 : int(SySpeechFlagContent)));
        // The new engine speaks at the volume and speed its rows show.
        wxTTSVoiceSettings& settings = m_speech->GetChannel(channel, false).GetVoiceSettings();
        // Stored only after the engine was accepted, so a failed choice leaves the settings as
        // they were.
        settings.m_engine = name;
        speech->SetSpeed(settings.m_speed, wxTTS_UNITS_PERCENT);
        speech->SetVolume(settings.m_volume, wxTTS_UNITS_PERCENT);
        // Pitch has no row in the menu, but a new engine takes it from the stored settings too.
        speech->SetPitch(settings.m_pitch, wxTTS_UNITS_PERCENT);
    }
    else
    {
        // Comes before the row is corrected, since the selection below is looked up from the
        // engine now in force.
        speech->SetEngine(old);
        // The row would otherwise name the engine that failed.
        if (auto* engineItem = KindOf<SyChoiceMenuItem>(wxDynamicCast(event.GetEventObject(), SyMenuItem)))
            engineItem->SetSelection(SelectionIn(names, speech->GetEngine(), 0));
    }

    // Voices belong to an engine, so the row's list is replaced to match the current one, after a
    // failed switch as well. The row is missing until the activator has built its menu. A voice
    // that is not in the new list leaves the row with no selection.
    auto* activator = KindOf<SySpeechSettingsActivator>(GetActivator());
    if (SyChoiceMenuItem* voiceItem = activator ? activator->GetVoiceItem(channel) : nullptr)
    {
        const wxArrayString voices = speech->GetAvailableVoices();
        voiceItem->SetEntries(voices, voices, voices);
        voiceItem->SetSelection(SelectionIn(voices, speech->GetVoice(), -1));
    }
    // A different engine can change whether the two channels may speak together.
    CheckMultipleVoices();
}

void SySpeechSettingsMenuItem::OnVoiceSelected(wxCommandEvent& event)
{
    wxTextToSpeech* speech = ChannelSpeech(ChannelOf(event, wxT("VOICE_MAIN")));
    if (!speech)
        return;
    m_speech->Stop();
    // The voice row gets the voice names for all three of its lists, so the event's string is a
    // name that SetVoice can take.
    speech->SetVoice(event.GetString());
    CheckMultipleVoices();
}

// Passes the number to the running engine at once. The stored setting is the business of the row's
// validator, which is bound to it in BuildChannelMenu.
void SySpeechSettingsMenuItem::OnVolumeChanged(wxSpinEvent& event)
{
    if (wxTextToSpeech* speech = ChannelSpeech(ChannelOf(event, wxT("VOLUME_MAIN"))))
        speech->SetVolume(event.GetInt(), wxTTS_UNITS_PERCENT);
}

void SySpeechSettingsMenuItem::OnSpeedChanged(wxSpinEvent& event)
{
    if (wxTextToSpeech* speech = ChannelSpeech(ChannelOf(event, wxT("SPEED_MAIN"))))
        speech->SetSpeed(event.GetInt(), wxTTS_UNITS_PERCENT);
}

// The event's own value is not read: the check goes by policy.useContentChannel, the variable to
// which the toggle row is bound.
void SySpeechSettingsMenuItem::OnMultipleVoicesToggled(wxCommandEvent&)
{
    CheckMultipleVoices();
}

void SySpeechSettingsMenuItem::CheckMultipleVoices()
{
    if (!m_speech)
        return;
    SySpeechPolicy& policy = m_speech->GetPolicy();
    // With the mode off there is nothing to compare, and equal voices are then no reason for an
    // alert.
    if (policy.useContentChannel && !m_speech->ContentVoiceDiffers())
    {
        // Switched off before the alert, so that the policy is already corrected while the alert
        // is open.
        policy.useContentChannel = false;
        SyModalAlertMenu alert(m_controller, this, _("Could not enable multiple voices"),
                               _("The selected voices were not compatible for simultaneous speech, so multiple "
                                 "voices have been disabled."),
                               _("Sorry, the current voices are incompatible"), 0, _("OK"), _("Cancel"), _("Yes"),
                               _("No"), wxT("OK"));
        alert.ShowModal();
    }
    // Runs whether or not the mode was switched off, because the callers may have changed an
    // engine, a voice or the mode itself.
    m_speech->UpdatePriority();
}

SySpeechSettingsActivator::SySpeechSettingsActivator(SySpeech* speech)
    : m_speech(speech), m_mainVoiceItem(nullptr), m_contentVoiceItem(nullptr)
{
}

SyActivator* SySpeechSettingsActivator::Clone() const
{
    SySpeechSettingsActivator* activator = new SySpeechSettingsActivator(m_speech);
    activator->Copy(*this);
    // The row pointers are taken as they are: the clone refers to the same rows until its own
    // Activate builds others.
    activator->m_mainVoiceItem = m_mainVoiceItem;
    activator->m_contentVoiceItem = m_contentVoiceItem;
    return activator;
}

// Null until the menu has been built for the first time; afterwards, the row of the latest build.
// Any channel but main gives the content row.
SyChoiceMenuItem* SySpeechSettingsActivator::GetVoiceItem(int channel) const
{
    return channel == SySpeechChannelMain ? m_mainVoiceItem : m_contentVoiceItem;
}

SyMenu* SySpeechSettingsActivator::Activate(SyMenuController* controller, SyMenuItem* item)
{
    if (!m_speech)
        return nullptr;
    // A reference to the live policy, not a copy. The validators below keep the addresses of its
    // fields, so a row's change takes effect in the service itself, and the service must outlive
    // this menu.
    SySpeechPolicy& policy = m_speech->GetPolicy();

    auto* menu = new SyMenu(_("Speech Settings"), _("Lets you change various speech options."));

    auto* enable = new SyToggleMenuItem(_("Speech is off"), _("Speech is on"), _("Switch speech on and off."),
                                        wxT("ENABLESPEECH"), policy.enabled);
    enable->SetValidator(new SyToggleValidator(&policy.enabled));
    menu->AddItem(enable);

    auto* multiple = new SyToggleMenuItem(
        _("Multiple voices mode is off"), _("Multiple voices mode is on"),
        _("Switch multiple simultaneous voices mode on and off, for voicing content without it being interrupted "
          "by user interface voicing. Not all speech engines support several voices playing at the same time. "
          "However, you can often use different speech engines simultaneously."),
        wxT("ENABLE_MULTIPLEVOICES"), policy.useContentChannel);
    multiple->SetValidator(new SyToggleValidator(&policy.useContentChannel));
    menu->AddItem(multiple);

    auto* verbosity =
        new SyRangeMenuItem(_("Verbosity: %VALUE%"),
                            _("Set the verbosity to a value between 1 (least verbose) and 5 (most verbose)."),
                            wxT("VERBOSITY"), 1, 5, policy.verbosity);
    verbosity->SetValidator(new SyRangeValidator(&policy.verbosity));
    menu->AddItem(verbosity);

    auto* mainItem = new SyMenuItem(_("Main voice settings"),
                                    _("Change settings for the main voice, used for voicing the user interface."),
                                    wxT("MAINCHANNELITEM"));
    menu->AddItem(mainItem);
    auto* contentItem = new SyMenuItem(
        _("Content voice settings"),
        _("Change settings for the content voice, used for voicing content such as large amounts of text."),
        wxT("CONTENTCHANNELITEM"));
    menu->AddItem(contentItem);

    // Both submenus are built now, not when they are opened, so both voice rows are known before
    // an event can ask for them. The openers exist first because they lend the submenus their
    // titles.
    mainItem->SetSubMenu(BuildChannelMenu(controller, SySpeechChannelMain, *mainItem));
    contentItem->SetSubMenu(BuildChannelMenu(controller, SySpeechChannelContent, *contentItem));

    menu->AddItem(new SyGoUpMenuItem);
    return menu;
}

// Used for both channels: the channel number picks the engine, the settings, the id suffix and the
// pointer under which the voice row is remembered.
SyMenu* SySpeechSettingsActivator::BuildChannelMenu(SyMenuController* controller, int channel,
                                                    const SyMenuItem& opener)
{
    SySpeechChannel& speech = m_speech->GetChannel(channel, false);
    // Also a reference: the volume and speed rows write straight into these settings, from which a
    // newly chosen engine is later set up.
    wxTTSVoiceSettings& settings = speech.GetVoiceSettings();
    const wxString& suffix = kChannelSuffixes[channel];
    // An untitled menu would be announced as "Menu ;".
    auto* menu = new SyMenu(opener.GetLabel(), opener.GetDescription());

    const wxArrayString engines = speech.GetEngineNames();
    // The row shows display names, while the engine names serve as ids. The lists must run in
    // parallel, since the handler takes the chosen position as an index into the engine names.
    menu->AddItem(new SyChoiceMenuItem(_("Speech engine: %VALUE%"), _("Choose a speech engine."),
                                       wxT("SPEECHENGINE") + suffix, speech.GetEngineDisplayNames(), engines,
                                       speech.GetEngineDescriptions(), SelectionIn(engines, speech.GetEngine(), 0)));

    const wxArrayString voices = speech.GetAvailableVoices();
    auto* voice = new SyChoiceMenuItem(_("Voice: %VALUE%"), _("Choose a voice."), wxT("VOICE") + suffix, voices,
                                       voices, voices, SelectionIn(voices, speech.GetVoice(), -1));
    menu->AddItem(voice);
    (channel == SySpeechChannelMain ? m_mainVoiceItem : m_contentVoiceItem) = voice;

    // The last percent sign lies outside the placeholder and stays in the text: a volume of 80
    // reads "Volume: 80%". The speed row does the same.
    auto* volume = new SyRangeMenuItem(_("Volume: %VALUE%%"),
                                       _("Set the volume to a value between 1 (quiet) and 100 (loud)."),
                                       wxT("VOLUME") + suffix, 1, 100, settings.m_volume);
    volume->SetValidator(new SyRangeValidator(&settings.m_volume));
    menu->AddItem(volume);

    auto* speed = new SyRangeMenuItem(_("Speed: %VALUE%%"),
                                      _("Set the speed to a value between 1 (slow) and 100 (fast)."),
                                      wxT("SPEED") + suffix, 1, 100, settings.m_speed);
    speed->SetValidator(new SyRangeValidator(&settings.m_speed));
    menu->AddItem(speed);

    auto* program = new SyFileMenuItem(_("Program location: %FILE%"),
                                       _("Choose a command for the engine, where applicable."),
                                       wxT("COMMAND_LOCATION") + suffix, speech.GetProgramLocation(), wxT("*"), 0);
    // A location is reached through the engine's getter and setter and may not exist for it, so
    // the validator holds the channel instead of a variable's address.
    program->SetValidator(new SySpeechProgramLocationValidator(&speech));
    menu->AddItem(program);

    auto* data = new SyFolderMenuItem(_("Voice data location: %FOLDER%"),
                                      _("Choose a data location for the engine, where applicable."),
                                      wxT("DATA_LOCATION") + suffix, speech.GetDataLocation(), wxT("*"), 4);
    data->SetValidator(new SySpeechDataLocationValidator(&speech));
    menu->AddItem(data);

    menu->AddItem(new SyGoUpMenuItem);
    return menu;
}

// True in every case: an engine without a program location is no failure of the transfer, and the
// row is then left unread.
bool SySpeechProgramLocationValidator::TransferDataFromMenu()
{
    LocationFromMenu<SyFileMenuItem>(GetOwnerItem(), m_speech, wxTTS_CAP_PROGRAM_LOCATION,
                                     &wxTextToSpeech::GetProgramLocation, &wxTextToSpeech::SetProgramLocation);
    return true;
}

// Asks the current engine each time, so the row follows a change of engine the next time its data
// is transferred.
bool SySpeechProgramLocationValidator::TransferDataToMenu()
{
    LocationToMenu<SyFileMenuItem>(GetOwnerItem(), m_speech, wxTTS_CAP_PROGRAM_LOCATION,
                                   &wxTextToSpeech::GetProgramLocation);
    return true;
}

// The clone works on the same channel; Copy adds what the base class holds.
SyValidator* SySpeechProgramLocationValidator::Clone() const
{
    auto* validator = new SySpeechProgramLocationValidator(m_speech);
    validator->Copy(*this);
    return validator;
}

// The same transfer as for the program, but with a folder row and the data location's capability,
// getter and setter. These must be changed together, or the row would be enabled by one location
// and filled from the other.
bool SySpeechDataLocationValidator::TransferDataFromMenu()
{
    LocationFromMenu<SyFolderMenuItem>(GetOwnerItem(), m_speech, wxTTS_CAP_DATA_LOCATION,
                                       &wxTextToSpeech::GetDataLocation, &wxTextToSpeech::SetDataLocation);
    return true;
}

bool SySpeechDataLocationValidator::TransferDataToMenu()
{
    LocationToMenu<SyFolderMenuItem>(GetOwnerItem(), m_speech, wxTTS_CAP_DATA_LOCATION,
                                     &wxTextToSpeech::GetDataLocation);
    return true;
}

SyValidator* SySpeechDataLocationValidator::Clone() const
{
    auto* validator = new SySpeechDataLocationValidator(m_speech);
    validator->Copy(*this);
    return validator;
}
