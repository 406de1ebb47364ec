/*
 * Opens a book from the library menus: puts its summary on the book view and builds a menu whose
 * items read out its details or single sections. For an epub the archive is read and its HTML
 * pages are listed in manifest order, with titles taken from the pages themselves where possible.
 * The archive is open only while the menu is built. A section item keeps just the path of its
 * entry, and the view opens the book file again when the item is chosen.
 */
#include "library/bookactivators.h"

#include "core/menu.h"
#include "core/menucontroller.h"
#include "core/viewmanager.h"
#include "library/bookview.h"
#include "library/epubarchive.h"
#include "library/epubinfo.h"
#include "library/epubreader.h"
#include "library/module_book.h"
#include "library/tempfile.h"
#include "menuitems/kindof.h"

#include <wx/filename.h>
#include <wx/intl.h>

#include <map>
#include <memory>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(SyBookResourceActivator, SyResourceActivator);
wxIMPLEMENT_DYNAMIC_CLASS(SyBookResourceCommandActivator, SyResourceActivator);

namespace
{
// Pages extracted to find the sections' titles, all together; past this the rest keep their
// manifest names.
constexpr wxULongLong_t kMaxTitleBytes = 256 * 1024 * 1024;

// The label starts as the manifest's name and may be replaced by the page's title. The path is the
// archive entry's name, used here to match pages and later by SyBookView::ShowSection to find the
// text.
struct Section
{
    wxString label;
    wxString path;
};

// The manifest's HTML pages in order, each named by its page title where it has one.
std::vector<Section> ListSections(EpArchive& archive, const ebFileLocations& locations, const wxString& opfEntry)
{
    // Manifest links are relative to the package file: "OEBPS/content.opf" gives the folder
    // "OEBPS", while "content.opf" at the root gives an empty one.
    const wxString opfFolder = opfEntry.find(wxT('/')) == wxString::npos ? wxString() : opfEntry.BeforeLast(wxT('/'));
    std::vector<Section> sections;
    std::map<wxString, std::vector<size_t>> byPath;
    for (const ebHtmlFile& file : locations.m_files)
    {
        const wxString path = file.IsHtml() ? GetArchivePath(file.m_href, opfFolder, locations.m_baseFolder) : wxString();
        if (path.empty())
            continue;
        // The size before push_back is the index of the section added next. A page listed twice,
        // say first and third, maps to 0 and 2, and both get its title. Indices stay valid when
        // the vector grows, where pointers would not.
        byPath[path].push_back(sections.size());
        sections.push_back({file.m_title, path});
    }

    // One pass over the archive finds every section's page, instead of a search per section.
    wxULongLong_t extracted = 0;
    // The limit is tested before a page is extracted, not during it: with 255 MiB done, a 10 MiB
    // page is still read, and the loop then ends at 265.
    for (size_t i = 0; i < archive.GetCount() && extracted < kMaxTitleBytes; ++i)
    {
        const auto wanted = byPath.find(archive.GetName(i));
        if (wanted == byPath.end())
            continue;
        SyTempFile page(wxT("epubpage"));
        // A page that cannot be extracted stays in the list under its manifest name.
        if (!archive.Extract(i, page.Path()))
            continue;
        // Counts the unpacked size, and does so before the title is looked at, so pages without a
        // title use up the limit too.
        extracted += wxFileName::GetSize(page.Path()).GetValue();
        const wxString title = GetHtmlTitle(page.Path());
        if (title.empty())
            continue;
        for (size_t index : wanted->second)
            sections[index].label = title;
    }
    return sections;
}
} // namespace


SyActivator* SyBookResourceActivator::Clone() const
{
    auto* activator = new SyBookResourceActivator;
    activator->Copy(*this);
    return activator;
}

SyMenu* SyBookResourceActivator::Activate(SyMenuController* controller, SyMenuItem* item)
{
    auto* book = KindOf<SyBookResource>(GetLiveResource(controller));
    if (!book)
        return nullptr;
    SyBookView* view = FindResourceView<SyBookView>(controller);
    if (view)
    {
        view->SetResourceRef(GetResourceRef());
        controller->GetViewManager()->ShowView(view, book);
        // Opening the book only shows the summary; the "Show book details" item is what reads it
        // aloud.
        view->ShowSummary(book, false);
    }

    // Owned here until it is complete: a book that fails half-way leaves nothing behind.
    auto menu = std::make_unique<SyMenu>(item ? item->GetLabel() : wxString(),
                                         item ? item->GetDescription() : wxString());
    if (book->IsEpub())
    {
        EpArchive archive(book->GetFilename());
        ebBasicInfo info;
        ebFileLocations locations;
        wxString opfEntry;
        // When the package data cannot be read, the book still gets a menu, holding only the go-up
        // item, as does a book that is no epub.
        if (ReadEpub(archive, info, locations, &opfEntry))
        {
            // Asked after ReadEpub, because reading the entries can itself bring an error to
            // light.
            if (archive.HasError())
            {
                // No menu for a damaged book, but the user hears why.
                if (view)
                    view->ShowDamagedBook(book);
                return nullptr;
            }
            menu->AddItem(new SyMenuItem(_("Show book details"), _("Shows detailed information about this book."),
                                         wxString(),
                                         new SyBookResourceCommandActivator(SyBookCommandShowDetails, GetLibrary(),
                                                                            book, wxString())));
            for (const Section& section : ListSections(archive, locations, opfEntry))
            {
                menu->AddItem(new SyMenuItem(section.label, _("Shows this section."), wxString(),
                                             new SyBookResourceCommandActivator(SyBookCommandShowSection,
                                                                                GetLibrary(), book, section.path)));
            }
        }
    }
    menu->AddItem(NewLibraryGoUpItem(GetLibrary()));
    return menu.release();
}

bool SyBookResourceActivator::OnReturn(SyMenuController* controller, SyMenuItem* item)
{
    // FindView only looks for an existing view, so coming back does not create one. A view that is
    // still active keeps the section it shows.
    SyViewManager* viewManager = controller ? controller->GetViewManager() : nullptr;
    auto* view = viewManager ? KindOf<SyBookView>(viewManager->FindView(wxCLASSINFO(SyBookView))) : nullptr;
    auto* book = view && !view->IsActive() ? KindOf<SyBookResource>(GetLiveResource(controller)) : nullptr;
    if (book)
    {
        view->SetResourceRef(GetResourceRef());
        viewManager->ShowView(view, book);
    }
    return true;
}

SyActivator* SyBookResourceCommandActivator::Clone() const
{
    // Command and path go through the constructor because the inherited Copy does not know them;
    // the null library and resource are placeholders until Copy fills in the base part.
    auto* activator = new SyBookResourceCommandActivator(m_command, nullptr, nullptr, m_sectionPath);
    activator->Copy(*this);
    return activator;
}

SyMenu* SyBookResourceCommandActivator::Activate(SyMenuController* controller, SyMenuItem* item)
{
    auto* book = KindOf<SyBookResource>(GetLiveResource(controller));
    SyBookView* view = book ? FindResourceView<SyBookView>(controller) : nullptr;
    if (!view)
        return nullptr;
    // Any other command, such as the default constructor's 0, does nothing.
    if (m_command == SyBookCommandShowSection)
        view->ShowSection(book, m_sectionPath, true);
    else if (m_command == SyBookCommandShowDetails)
        view->ShowSummary(book, true);
    return nullptr;
}
