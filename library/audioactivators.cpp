/*
 * Turns an album in the library menus into a menu of playback commands and carries those commands
 * out on the audio view. Opening an album first puts it on the view, then builds the menu, in
 * which a command item holds an activator with its own command number, library and resource.
 * Choosing such an item runs its activator, which looks up its resource and the view again and
 * forwards one call to the view. The menu itself therefore holds no playback state.
 */
#include "library/audioactivators.h"

#include "core/menu.h"
#include "core/menucontroller.h"
#include "core/viewmanager.h"
#include "library/audioresource.h"
#include "library/audioview.h"
#include "menuitems/kindof.h"

#include <wx/intl.h>

#include <memory>

wxIMPLEMENT_DYNAMIC_CLASS(SyAudioResourceActivator, SyResourceActivator);
wxIMPLEMENT_DYNAMIC_CLASS(SyAudioResourceCommandActivator, SyResourceActivator);

namespace
{
struct CommandItem
{
    const char* label;
    const char* description;
    int command;
};

// The Part's fixed texts are looked up when the menu is built.
void AddCommandItems(SyMenu& menu, const CommandItem* items, size_t count, SyResourceLibrary* library,
                     SyResource* resource)
{
    for (size_t i = 0; i < count; ++i)
    {
        // The resource passed on here is the one the command acts on: the album for the album's
        // own items, the track for those in its submenu.
        auto* item = new SyMenuItem(wxGetTranslation(items[i].label), wxGetTranslation(items[i].description),
                                    wxString(),
                                    new SyAudioResourceCommandActivator(items[i].command, library, resource));
        item->SetStyle(SyMenuStyleBold);
        item->SetData(new SyMenuItemResourceData(library, resource));
        menu.AddItem(item);
    }
    // In the album's menu this item lands between the commands and the tracks, which are added
    // after this function returns: three tracks give five commands, this item, then the tracks. In
    // a track's submenu it comes last.
    menu.AddItem(NewLibraryGoUpItem(library));
}

wxString TrackLabel(const SyResource& track)
{
    const wxString title = track.GetPropertyString(wxT("Title"));
    return title.empty() ? wxString(wxT("<unknown>")) : title;
}

// Falls back from the short description to the long one and then to the label, which TrackLabel
// never leaves empty, so the item has a description even for a track without tags.
wxString TrackDescription(const SyResource& track, const wxString& label)
{
    wxString description = track.GetShortDescription();
    if (description.empty())
        description = track.GetDescription();
    return description.empty() ? label : description;
}
} // namespace


// The class adds no fields of its own, so the inherited Copy is enough here, unlike in the command
// activator below.
SyActivator* SyAudioResourceActivator::Clone() const
{
    auto* activator = new SyAudioResourceActivator;
    activator->Copy(*this);
    return activator;
}

SyMenu* SyAudioResourceActivator::Activate(SyMenuController* controller, SyMenuItem* item)
{
    // Null covers a resource that is gone as well as one that is no audio resource; either way the
    // view is left alone and no menu opens.
    auto* album = KindOf<SyAudioResource>(GetLiveResource(controller));
    if (!album)
        return nullptr;
    if (SyAudioView* view = FindResourceView<SyAudioView>(controller))
    {
        SyViewManager* viewManager = controller->GetViewManager();
        // Must come before the view is activated: UpdatePlaylist takes the album from the view's
        // own resource, not from the pointer passed to Activate.
        view->SetResourceRef(GetResourceRef());
        // Already the current view (another album was open): it still takes this album.
        if (view->IsActive())
            view->Activate(viewManager, album);
        else
            viewManager->ShowView(view, album);
    }

    // wxTRANSLATE only marks the texts for the catalogue, so this table, built once, stays in the
    // source language and each new menu is translated afresh.
    static const CommandItem albumItems[] = {
        {wxTRANSLATE("Play All"), wxTRANSLATE("Plays all tracks"), SyAudioCommandPlayAll},
        {wxTRANSLATE("Stop"), wxTRANSLATE("Stops playing the current track"), SyAudioCommandStopAlbum},
        {wxTRANSLATE("Previous Track"), wxTRANSLATE("Plays the previous track"), SyAudioCommandPreviousTrack},
        {wxTRANSLATE("Next Track"), wxTRANSLATE("Plays the next track"), SyAudioCommandNextTrack},
        {wxTRANSLATE("Show Album Details"), wxTRANSLATE("Shows details of this album"), SyAudioCommandShowDetails}};
    static const CommandItem trackItems[] = {
        {wxTRANSLATE("Play"), wxTRANSLATE("Plays this track"), SyAudioCommandPlayTrack},
        {wxTRANSLATE("Stop"), wxTRANSLATE("Stops playing this track"), SyAudioCommandStopTrack},
        {wxTRANSLATE("Show Track Details"), wxTRANSLATE("Shows details of this track"), SyAudioCommandShowDetails}};

    SyResourceLibrary* library = GetLibrary();
    auto menu = std::make_unique<SyMenu>(item ? item->GetLabel() : wxString(),
                                         item ? item->GetDescription() : wxString());
    AddCommandItems(*menu, albumItems, WXSIZEOF(albumItems), library, album);
    for (size_t i = 0; i < album->GetChildCount(); ++i)
    {
        SyResource* track = album->GetChild(i);
        const wxString label = TrackLabel(*track);
        const wxString description = TrackDescription(*track, label);
        // The item has no activator of its own; what it offers is the submenu attached below.
        auto* trackItem = new SyMenuItem(label, description, wxString(), nullptr);
        trackItem->SetData(new SyMenuItemResourceData(library, track));
        auto* trackMenu = new SyMenu(label, description);
        AddCommandItems(*trackMenu, trackItems, WXSIZEOF(trackItems), library, track);
        trackItem->SetSubMenu(trackMenu);
        menu->AddItem(trackItem);
    }
    return menu.release();
}

bool SyAudioResourceActivator::OnReturn(SyMenuController* controller, SyMenuItem* item)
{
    SyAudioView* view = FindResourceView<SyAudioView>(controller);
    // The album is looked up only when the view exists and is not the current one, so going back
    // up from a track's submenu while the media page is showing changes nothing.
    auto* album = view && !view->IsActive() ? KindOf<SyAudioResource>(GetLiveResource(controller)) : nullptr;
    if (album)
    {
        view->SetResourceRef(GetResourceRef());
        controller->GetViewManager()->ShowView(view, album);
    }
    return true;
}

SyActivator* SyAudioResourceCommandActivator::Clone() const
{
    auto* activator = new SyAudioResourceCommandActivator;
    activator->Copy(*this);
    // The inherited Copy knows nothing of this field; without this line a cloned item would keep
    // command 0 and do nothing.
    activator->m_command = m_command;
    return activator;
}

SyMenu* SyAudioResourceCommandActivator::Activate(SyMenuController* controller, SyMenuItem* item)
{
    SyResource* resource = GetLiveResource(controller);
    // The view is sought only for a resource that is still there, so an item left over from a
    // removed album or track has no effect.
    SyAudioView* view = resource ? FindResourceView<SyAudioView>(controller) : nullptr;
    if (!view)
        return nullptr;
    // There is no default case: command 0, which the default constructor sets, falls through
    // without a call.
    switch (m_command)
    {
    case SyAudioCommandPlayTrack:
        view->PlayTrack(resource);
        break;
    // Both stops end whatever the panel is playing, even when the item belongs to another track.
    case SyAudioCommandStopTrack:
    case SyAudioCommandStopAlbum:
        view->Stop();
        break;
    case SyAudioCommandShowDetails:
    case SyAudioCommandShowResourceDetails:
        view->ShowDetails(resource);
        break;
    case SyAudioCommandPlayAll:
        view->PlayAll();
        break;
    case SyAudioCommandNextTrack:
        view->NextTrack();
        break;
    case SyAudioCommandPreviousTrack:
        view->PreviousTrack();
        break;
    }
    return nullptr;
}
