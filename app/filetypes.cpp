/*
 * Two fixed tables seed the library's list of accepted extensions and the command store's file
 * types. Each function walks its own table in order and hands the rows to the object it is given.
 * The tables are independent of each other: pdf is a supported extension without a default type,
 * while wmv has a default type but is not in the supported list.
 */
#include "app/filetypes.h"

#include "commands/editorcommandmanager.h"
#include "library/librarysettings.h"

#include <wx/intl.h>

namespace
{
struct SySupportedResourceFile
{
    const wchar_t* extension;
    const wchar_t* description;
};

// Descriptions are translated where they are used.
const SySupportedResourceFile SySupportedResourceFiles[] = {
    {L"epub", L"Epub files"},
    {L"mobi", L"MobiPocket files"},
    {L"prc", L"MobiPocket files"},
    {L"pdf", L"PDF files"},
    {L"lit", L"Microsoft Reader files"},
    {L"txt", L"Text files"},
    {L"mp3", L"MP3 audio files"},
    {L"wma", L"WMA audio files"},
    {L"ogg", L"OGG audio files"},
    {L"spx", L"SPX audio files"},
};

struct SyDefaultFileType
{
    const wchar_t* name;
    // One or more extensions in a single string, parted by semicolons, as in "mobi;prc".
    const wchar_t* extensions;
    int mediaType;
    // This and the next may differ: the HTML row has html for viewing and txt for editing.
    const wchar_t* viewExtension;
    const wchar_t* editExtension;
};

// The names are not translated: they are how the store finds its types again.
const SyDefaultFileType SyDefaultFileTypes[] = {
    {L"HTML files", L"html;htm;xhtml", wxEDITOR_MEDIA_EBOOK, L"html", L"txt"},
    {L"Text files", L"txt", wxEDITOR_MEDIA_EBOOK, L"txt", L"txt"},
    {L"Image files", L"jpg;jpeg;png;bmp;gif;tif;tiff", wxEDITOR_MEDIA_IMAGE, L"png", L"png"},
    {L"CSS files", L"css", wxEDITOR_MEDIA_DOCUMENT, L"txt", L"txt"},
    {L"Epub files", L"epub", wxEDITOR_MEDIA_EBOOK, L"epub", L"epub"},
    {L"MobiPocket files", L"mobi;prc", wxEDITOR_MEDIA_EBOOK, L"mobi", L"mobi"},
    {L"MP3 files", L"mp3", wxEDITOR_MEDIA_AUDIO, L"mp3", L"mp3"},
    {L"WMV files", L"wmv", wxEDITOR_MEDIA_AUDIO, L"wmv", L"wmv"},
};
} // namespace

void SyAddSupportedResourceFiles(SySupportedFiles& files)
{
    for (const SySupportedResourceFile& file : SySupportedResourceFiles)
        files.Add(file.extension, wxGetTranslation(file.description), true);
}

void SyAddDefaultFileTypes(wxEditorCommandManager& manager)
{
    for (const SyDefaultFileType& row : SyDefaultFileTypes)
    {
        // Only the name counts: a stored type under another name does not hold a row back, even
        // when both list the same extensions.
        if (manager.FindFileType(row.name, wxEDITOR_FIND_BY_NAME))
            continue;
        wxEditorCommands fileType(row.name, wxString(), row.extensions, row.mediaType);
        fileType.SetDefaults(row.viewExtension, row.editExtension, true);
        manager.AddFileType(fileType);
    }
}
