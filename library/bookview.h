#pragma once

#include "library/resourceref.h"

#include <wx/arrstr.h>

class wxOutputStream;
class SyBookResource;

// The book view: a book's details, or one section of an epub as plain text, on the page
// "Summary" (shared with the home view), read aloud on the Content channel.
class SyBookView : public SyResourceView
{
public:
    SyBookView();

    bool Activate(SyViewManager* viewManager, SyResource* resource) override;
    // Empties the page's text.
    bool Deactivate(SyViewManager* viewManager) override;
    bool CreateWindow(SyViewManager* viewManager) override;
    bool Uninitialize(SyViewManager* viewManager) override { return true; }

    // The view's resource while it is a book the library still holds.
    SyBookResource* GetBook() const;

    // Each property but the file name as "Name is value.", then "Filename is " and the path.
    bool ShowSummary(SyBookResource* book, bool speak);
    // Says that the book file is damaged; the page shows that above the book's details.
    void ShowDamagedBook(SyBookResource* book);
    // The epub's page at that entry as text. False, with nothing changed, when the book or the
    // entry cannot be found; false, saying so, when the page is damaged or too large.
    bool ShowSection(SyBookResource* book, const wxString& sectionPath, bool speak);

    // The page's text: paragraphs, line breaks, list items (numbered in ordered lists) and
    // headings (closed by a full stop) on lines of their own; references decoded; the title,
    // styles and scripts left out. False when the file cannot be read.
    static bool HtmlToText(const wxString& htmlPath, wxOutputStream& output);
    // The converted text as it is shown: lines trimmed, no blank lines before the text and at
    // most two in a row.
    static wxString TidyLines(const wxArrayString& lines);

private:
    static wxString SummaryOf(SyBookResource* book);
    void ShowText(const wxString& text, bool speak);
    void ShowAndSay(const wxString& shown, const wxString& said);

    wxDECLARE_DYNAMIC_CLASS(SyBookView);
};
