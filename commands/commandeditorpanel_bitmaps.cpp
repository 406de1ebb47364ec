// The page's three button images, built in so that nothing is read from disk.
#include "commands/commandeditorpanel.h"

namespace
{
// A green plus sign outlined in black.
const char* const kAddNote[] = {
    "16 16 3 1",
    "  c None",
    ". c #000000",
    "+ c #20B020",
    "                ",
    "      ....      ",
    "     .++++.     ",
    "     .++++.     ",
    "     .++++.     ",
    "  ....++++....  ",
    " .++++++++++++. ",
    " .++++++++++++. ",
    " .++++++++++++. ",
    " .++++++++++++. ",
    "  ....++++....  ",
    "     .++++.     ",
    "     .++++.     ",
    "     .++++.     ",
    "      ....      ",
    "                ",
};

// A red diagonal cross shaded in black.
const char* const kDeleteNote[] = {
    "16 16 3 1",
    "  c None",
    ". c #000000",
    "+ c #E01010",
    "                ",
    "                ",
    "  ++        ++  ",
    "  +++.     +++. ",
    "   +++.   +++.  ",
    "    +++. +++.   ",
    "     ++++++.    ",
    "      ++++.     ",
    "      ++++.     ",
    "     ++++++.    ",
    "    +++. +++.   ",
    "   +++.   +++.  ",
    "  +++.     +++. ",
    "  ++.       ++. ",
    "   .         .  ",
    "                ",
};

// A grey-outlined page with a yellow pencil across its lower right corner.
const char* const kEditProperties[] = {
    "16 16 7 1",
    "  c None",
    "# c #808080",
    "w c #FFFFFF",
    "- c #C0C0C0",
    "y c #F0D020",
    "o c #806000",
    "k c #000000",
    "                ",
    " ##########     ",
    " #wwwwwwww#     ",
    " #wwwwwwww#     ",
    " #w------w#     ",
    " #wwwwwwww#   o ",
    " #w------w#  oyo",
    " #wwwwwwww# oyyo",
    " #w------w#oyyo ",
    " #wwwwwwwwoyyo  ",
    " #w------oyyo   ",
    " #wwwwwwoyyo    ",
    " #wwwwwoyyo     ",
    " #wwwwwkyo#     ",
    " #####kko##     ",
    "                ",
};
} // namespace

wxBitmap wxCommandEditorPanel::GetBitmapResource(const wxString& name)
{
    if (name == wxT("bitmaps/addnote.xpm"))
        return wxBitmap(kAddNote);
    if (name == wxT("bitmaps/deletenote.xpm"))
        return wxBitmap(kDeleteNote);
    if (name == wxT("bitmaps/editproperties16x16.xpm"))
        return wxBitmap(kEditProperties);
    return wxNullBitmap;
}
