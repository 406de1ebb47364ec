/*
 * Accepts book files by extension, builds one resource per file and makes the activator for it. An
 * epub is read through ReadEpub and its metadata copied onto the resource. Other types, and an
 * epub that ReadEpub rejects, are described by file name and extension alone.
 */
#include "library/module_book.h"

#include "core/fileutils.h"
#include "library/bookactivators.h"
#include "library/epubinfo.h"
#include "library/epubreader.h"
#include "library/resourcelibrary.h"

#include <wx/filename.h>

wxIMPLEMENT_DYNAMIC_CLASS(SyBookResource, SyResource);
wxIMPLEMENT_DYNAMIC_CLASS(SyBookModule, SyModule);

namespace
{
// Entries must be lower case, because CanHandleFile lowers the extension before comparing.
const wxChar* const kBookExtensions[] = {wxT("epub"), wxT("mobi"), wxT("prc"), wxT("daisy"),
                                         wxT("html"), wxT("htm"),  wxT("txt"), wxT("lit")};
} // namespace

bool SyBookResource::IsEpub() const
{
    // Judged by name alone, so an epub whose metadata could not be read still counts as one.
    return GetFileExtension(GetFilename()).Lower() == wxT("epub");
}

void SyBookResource::SetFromBasicInfo(const ebBasicInfo& info)
{
    SetProperty(wxT("Title"), info.GetTitle());
    SetProperty(wxT("Identifier"), info.GetIdentifier());
    SetProperty(wxT("Language"), info.GetLanguage());
    SetProperty(wxT("Author"), info.GetAuthor());
    SetProperty(wxT("Contributors"), info.GetContributors());
    SetProperty(wxT("Publisher"), info.GetPublisher());
    SetProperty(wxT("Subject"), info.GetSubject());
    SetProperty(wxT("Description"), info.GetDescription());
    SetProperty(wxT("Creation date"), info.GetDate());
    SetProperty(wxT("Rights"), info.GetRights());
    SetProperty(wxT("Coverage"), info.GetCoverage());
    SetProperty(wxT("Format"), info.GetFormat());
    SetProperty(wxT("Source"), info.GetSource());
    SetProperty(wxT("Source URL"), info.GetURL());
}

bool SyBookModule::CanHandleFile(const wxString& path)
{
    const wxString extension = GetFileExtension(path).Lower();
    SyResourceLibrary* library = GetLibrary();
    // The settings can only narrow the choice: an extension enabled there but not in the table
    // below is still refused.
    if (!library || !library->GetSettings().m_supportedFiles.IsEnabled(extension))
        return false;
    for (const wxChar* book : kBookExtensions)
    {
        if (extension == book)
            return true;
    }
    return false;
}

SyResource* SyBookModule::CreateResource(const wxString& path)
{
    const wxString extension = GetFileExtension(path).Lower();
    auto* book = new SyBookResource;
    book->SetFilename(path);
    // The extension test comes first, so only an epub is opened here. On success the method
    // returns at once, and the title is what the metadata gave, with no fallback to the file name.
    if (extension == wxT("epub") && LoadEpubInfo(path, book))
        return book;
    book->SetProperty(wxT("Title"), wxFileName(path).GetFullName());
    book->SetProperty(wxT("Format"), extension);
    return book;
}

SyActivator* SyBookModule::CreateActivator(SyResourceLibrary* library, SyResource* resource)
{
    if (!resource || !resource->IsKindOf(wxCLASSINFO(SyBookResource)))
        return nullptr;
    // The IsKindOf test above is what makes this static_cast valid.
    return new SyBookResourceActivator(library, static_cast<SyBookResource*>(resource));
}

bool SyBookModule::LoadEpubInfo(const wxString& path, SyBookResource* book)
{
    ebBasicInfo info;
    ebFileLocations locations;
    if (!ReadEpub(path, info, locations))
        return false;
    // Reached only after a successful read, so a failure leaves the book's properties untouched
    // for the caller's fallback.
    book->SetFromBasicInfo(info);
    return true;
}
