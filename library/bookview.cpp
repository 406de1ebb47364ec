/*
 * Shows a book's details or one epub section as text on a page borrowed from the summary view, and
 * reads it aloud on request. A section is extracted to a temporary file, converted to plain text
 * in a second one, then read back as lines and tidied. Successful or not, text bound for the page
 * goes through ShowText or ShowAndSay, which make sure the page exists before they set it.
 */
#include "library/bookview.h"

#include "core/speechevent.h"
#include "core/speechservice.h"
#include "core/viewmanager.h"
#include "engines/textlines.h"
#include "library/epubarchive.h"
#include "library/module_book.h"
#include "library/tempfile.h"
#include "selfvoicing/summaryview.h"
#include "menuitems/kindof.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/wfstream.h>

#include <memory>

wxIMPLEMENT_DYNAMIC_CLASS(SyBookView, SyResourceView);

SyBookView::SyBookView()
{
    // ShowAndSay names no channel when it calls Say, so this default decides where the reading
    // goes.
    SetDefaultChannel(SySpeechChannelContent);
}

bool SyBookView::Activate(SyViewManager* viewManager, SyResource* resource)
{
    CreateWindow(viewManager);
    SetResource(resource);
    if (GetSummaryPanel())
    {
        ShowWindow(viewManager);
        // Without a live book the page comes up with its text untouched.
        if (SyBookResource* book = GetBook())
            ShowSummary(book, false);
    }
    return true;
}

bool SyBookView::Deactivate(SyViewManager* viewManager)
{
    // Without the view area the page is gone with its frame.
    if (viewManager && viewManager->GetViewPagerCtrl())
        SetSummaryText(wxString());
    return true;
}

bool SyBookView::CreateWindow(SyViewManager* viewManager)
{
    if (m_window || !viewManager)
        return true;
    // The home view's page: the summary view finds or makes it.
    if (SyView* summary = viewManager->FindOrCreateView(wxCLASSINFO(SySummaryView)))
    {
        // The summary view must have its window before it is asked for it; both views then point
        // to the same page.
        summary->CreateWindow(viewManager);
        m_window = summary->GetWindow();
    }
    return true;
}

SyBookResource* SyBookView::GetBook() const
{
    return KindOf<SyBookResource>(GetLiveResource());
}

bool SyBookView::ShowSummary(SyBookResource* book, bool speak)
{
    if (!book)
        return false;
    ShowText(SummaryOf(book), speak);
    return true;
}

void SyBookView::ShowDamagedBook(SyBookResource* book)
{
    const wxString message = _("Sorry, this book could not be read: the book file may be damaged.");
    ShowAndSay(book ? message + wxT("\n") + SummaryOf(book) : message, message);
}

// Needs a book that is not null; both callers check first.
wxString SyBookView::SummaryOf(SyBookResource* book)
{
    wxString text;
    for (int i = 0; i < book->GetPropertyCount(); ++i)
    {
        const SyProperty* property = book->GetPropertyPtr(i);
        const wxString value = property ? property->GetValue().MakeString() : wxString();
        // A null property has already become an empty value, so the first test also keeps the name
        // from being read through a null pointer.
        if (value.empty() || property->GetName() == wxT("Filename"))
            continue;
        // An author "Anna" becomes the line "Author is Anna."
        text << property->GetName() << _(" is ") << value;
        // A value that ends its own sentence ("Three short tales.") gets no second full stop.
        if (wxString(wxT(".!?")).Find(value.Last()) == wxNOT_FOUND)
            text << wxT(".");
        text << wxT("\n");
    }
    // The path closes the text without a full stop, which would look like part of the file name.
    text << _("Filename is ") << book->GetFilename();
    return text;
}

bool SyBookView::ShowSection(SyBookResource* book, const wxString& sectionPath, bool speak)
{
    const wxString file = book ? book->GetFilename() : wxString();
    std::unique_ptr<EpArchive> archive;
    if (!file.empty() && wxFileName::FileExists(file))
        archive = std::make_unique<EpArchive>(file);
    // One result, -1, stands for a null book, a missing file, an archive that did not open or has
    // errors, and an entry that is not in it.
    const int entry = archive && archive->IsOpened() && !archive->HasError() ? archive->Find(sectionPath) : -1;
    if (entry < 0)
    {
        // The page and the reading stay as they were; the menu's voice says why nothing came.
        if (SySpeech* speech = speak ? GetSpeech() : nullptr)
            speech->Say(_("Sorry, this section could not be found in the book file."), SySpeechFlagClearChannel,
                        SySpeechLevelReading);
        return false;
    }

    SyTempFile page(wxT("epubpage"));
    SyTempFile text(wxT("epubpage_text"));
    bool converted = archive->Extract(entry, page.Path());
    if (converted)
    {
        wxFFileOutputStream output(text.Path(), wxT("w+b"));
        // Close is part of the test, so text that could not be flushed to disk counts as a failed
        // conversion. It also has to happen before the file is read back below.
        converted = output.IsOk() && HtmlToText(page.Path(), output) && output.Close();
    }
    wxArrayString lines;
    if (!converted || !wxTTSReadLines(text.Path(), lines))
    {
        ShowText(_("Sorry, this section of the book could not be read: the book file may be damaged."), speak);
        return false;
    }
    const wxString shown = TidyLines(lines);
    // A page of pictures alone would otherwise be silence.
    if (shown.empty() && speak)
        ShowAndSay(shown, _("This section has no text."));
    else
        ShowText(shown, speak);
    return true;
}

void SyBookView::ShowText(const wxString& text, bool speak)
{
    if (speak)
        ShowAndSay(text, text);
    else
    {
        // The silent path leaves any speech in progress alone.
        CreateWindow(m_viewManager);
        SetSummaryText(text);
    }
}

void SyBookView::ShowAndSay(const wxString& shown, const wxString& said)
{
    CreateWindow(m_viewManager);
    SetSummaryText(shown);
    // Stopping has to come before Say, or it would cut off the new text; stopping all channels
    // keeps other voices from talking over it.
    StopSpeech(SySpeechChannelAll);
    Say(said, SySpeechFlagClearAll, SySpeechLevelReading);
}
