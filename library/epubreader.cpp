/*
 * Locates the package document in an epub archive, parses it, and fills the caller's metadata and
 * file list from it. The container file is asked first and a scan by extension is the fallback;
 * the chosen entry is then extracted to memory and handed to the XML reading. Manifest items are
 * stored before the guide is read, since guide titles are attached to files already listed. Page
 * titles are found separately, by searching the page's text for tags instead of parsing it as XML.
 */
#include "library/epubreader.h"

#include "core/fileutils.h"
#include "engines/textlines.h"
#include "library/epubarchive.h"
#include "library/epubinfo.h"
#include "library/xmlutils.h"

#include <wx/html/htmlpars.h>
#include <wx/xml/xml.h>

namespace
{
const wxChar kContainerPath[] = wxT("META-INF/container.xml");

// The package document the container names, when the archive holds it.
int FindRootfile(EpArchive& archive)
{
    const int container = archive.Find(kContainerPath);
    std::string bytes;
    wxXmlDocument document;
    // A missing, oversized or unreadable container yields -1, which sends FindOpfInZip on to its
    // scan by extension.
    if (container < 0 || !archive.ExtractBytes(container, wxT("opf"), SyMAX_XML_DOCUMENT_BYTES, bytes) ||
        !LoadXmlDocument(bytes, document))
        return -1;
    const wxXmlNode* rootfiles = FindXmlChild(document.GetRoot(), wxT("rootfiles"));
    for (const wxXmlNode* node = rootfiles ? rootfiles->GetChildren() : nullptr; node; node = node->GetNext())
    {
        if (node->GetType() != wxXML_ELEMENT_NODE || node->GetName() != wxT("rootfile"))
            continue;
        const wxString mediaType = node->GetAttribute(wxT("media-type"));
        // A rootfile without a media type is accepted; one that states another type is passed
        // over.
        if (!mediaType.empty() && mediaType != wxT("application/oebps-package+xml"))
            continue;
        // Joining from the root normalizes the path, so "./OEBPS/content.opf" matches the entry
        // "OEBPS/content.opf". A rootfile not in the archive does not end the search; the next one
        // is tried.
        const int found = archive.Find(JoinArchivePath(wxString(), node->GetAttribute(wxT("full-path"))));
        if (found >= 0)
            return found;
    }
    return -1;
}

// Replaces the entries with one per matching direct child of the metadata, in document order.
// Names are compared with their prefix and exact case.
void ReadEpubElements(EpPropertiesArray& entries, const wxString& elementName, const wxXmlNode* metadata)
{
    entries.clear();
    for (const wxXmlNode* node = metadata->GetChildren(); node; node = node->GetNext())
    {
        if (node->GetType() != wxXML_ELEMENT_NODE || node->GetName() != elementName)
            continue;
        auto entry = std::make_unique<EpProperties>();
        // Set before the attributes so that it comes first among the properties; the text itself
        // follows below.
        entry->SetProperty(wxT("Value"), wxString());
        for (const wxXmlAttribute* attribute = node->GetAttributes(); attribute; attribute = attribute->GetNext())
            entry->SetProperty(attribute->GetName(), attribute->GetValue());
        wxString text = GetXmlText(node, wxString());
        // Written after the attributes, so an attribute that is itself named "Value" does not
        // replace the element's text.
        entry->SetProperty(wxT("Value"), text.Trim(true).Trim(false));
        entries.push_back(std::move(entry));
    }
}

// The element's content after "<tag", from position from on; from moves behind its end tag.
wxString GetTagText(const wxString& text, const wxString& lowered, const wxString& tag, size_t& from)
{
    const size_t open = lowered.find(wxT("<") + tag, from);
    if (open == wxString::npos)
        return wxString();
    // For "<h1 class=x>Intro</h1>", start is 3, then moves to the ">" at 11 and on to 12. The end
    // tag is found at 17, so the content has 5 characters and from becomes 22.
    size_t start = open + tag.length() + 1;
    if (start < text.length() && text[start] != wxT('>'))
        start = text.find(wxT('>'), start);
    if (start == wxString::npos || start >= text.length())
        return wxString();
    ++start;
    const wxString closing = wxT("</") + tag + wxT(">");
    const size_t end = lowered.find(closing, start);
    if (end == wxString::npos)
        return wxString();
    from = end + closing.length();
    wxString content = text.Mid(start, end - start);
    return content.Trim(true).Trim(false);
}

// A heading's markup as it is heard: tags dropped, references decoded, blanks collapsed.
wxString PlainText(const wxString& markup)
{
    wxString text;
    bool inTag = false;
    for (const wxUniChar ch : markup)
    {
        if (ch == wxT('<'))
            inTag = true;
        else if (ch == wxT('>') && inTag)
            inTag = false;
        else if (!inTag)
            text += ch;
    }
    static const wxHtmlEntitiesParser entities;
    // References are decoded only after the tags are gone, so "&lt;b&gt;" survives as the text
    // "<b>" and is not dropped as a tag.
    text = entities.Parse(text);
    wxString collapsed;
    for (const wxUniChar ch : text)
    {
        // Blanks are collapsed after decoding, so a no-break space from "&nbsp;" counts too.
        // Leading blanks are never added, and at most one is left for the final trim: " A&nbsp;
        // <i>B</i> " becomes "A B".
        const bool blank = ch < 0x20 || ch == wxT(' ') || ch == 0xA0;
        if (!blank)
            collapsed += ch;
        else if (!collapsed.empty() && collapsed.Last() != wxT(' '))
            collapsed += wxT(' ');
    }
    return collapsed.Trim(true);
}
} // namespace

int FindOpfInZip(EpArchive& archive, wxString& entryName)
{
    int found = FindRootfile(archive);
    // Runs only when the container gave nothing, and stops at the first match in archive order.
    for (size_t i = 0; found < 0 && i < archive.GetCount(); ++i)
    {
        if (GetFileExtension(archive.GetName(i)).Lower() == wxT("opf"))
            found = static_cast<int>(i);
    }
    entryName = found >= 0 ? archive.GetName(found) : wxString();
    return found;
}

bool ReadEpub(const wxString& epubPath, ebBasicInfo& info, ebFileLocations& locations, wxString* opfEntryName)
{
    EpArchive archive(epubPath);
    return ReadEpub(archive, info, locations, opfEntryName);
}

bool ReadEpub(EpArchive& archive, ebBasicInfo& info, ebFileLocations& locations, wxString* opfEntryName)
{
    if (!archive.IsOpened())
        return false;
    wxString entryName;
    const int opf = FindOpfInZip(archive, entryName);
    std::string bytes;
    // Failure here still returns true, with the info, the locations and opfEntryName untouched.
    // The name is given out once the bytes are extracted, whether or not they parse as XML.
    if (opf >= 0 && archive.ExtractBytes(opf, wxT("opf"), SyMAX_XML_DOCUMENT_BYTES, bytes))
    {
        ReadOpf(bytes, info, locations);
        if (opfEntryName)
            *opfEntryName = entryName;
    }
    return true;
}

bool ReadOpf(const std::string& bytes, ebBasicInfo& info, ebFileLocations& locations)
{
    wxXmlDocument document;
    if (!LoadXmlDocument(bytes, document))
        return true;
    const wxXmlNode* root = document.GetRoot();

    // Without a metadata element the info keeps what it held, whereas the file list below is
    // cleared in any document that loads.
    if (const wxXmlNode* metadata = FindXmlChild(root, wxT("metadata")))
    {
        for (int field = 0; field < ebBasicInfo::FieldCount; ++field)
        {
            const auto which = static_cast<ebBasicInfo::Field>(field);
            if (which != ebBasicInfo::URL)
                ReadEpubElements(info.GetEntries(which), ebBasicInfo::GetElementName(which), metadata);
        }
    }

    locations.m_files.clear();
    if (const wxXmlNode* manifest = FindXmlChild(root, wxT("manifest")))
    {
        for (const wxXmlNode* item = manifest->GetChildren(); item; item = item->GetNext())
        {
            if (item->GetType() != wxXML_ELEMENT_NODE || item->GetName() != wxT("item"))
                continue;
            const wxString href = item->GetAttribute(wxT("href"));
            const wxString id = item->GetAttribute(wxT("id"));
            // An item needs both an href and an id to be listed; the id serves as its title until
            // a guide reference replaces it.
            if (!href.empty() && !id.empty())
                locations.m_files.emplace_back(href, id);
        }
    }

    if (const wxXmlNode* guide = FindXmlChild(root, wxT("guide")))
    {
        for (const wxXmlNode* reference = guide->GetChildren(); reference; reference = reference->GetNext())
        {
            if (reference->GetType() != wxXML_ELEMENT_NODE || reference->GetName() != wxT("reference"))
                continue;
            // The lookup resolves paths against locations.m_baseFolder, which is not set here and
            // must be set by the caller beforehand. References to files outside the manifest are
            // ignored, and a later reference to the same file wins.
            const int found = locations.FindHtmlFile(reference->GetAttribute(wxT("href")));
            if (found >= 0)
                locations.m_files[found].m_title = reference->GetAttribute(wxT("title"));
        }
    }
    return true;
}

wxString GetHtmlTitle(const wxString& path)
{
    wxString text;
    if (!wxTTSReadText(path, text))
        return wxString();
    text += wxT("\n");
    // Lowered only after the text is complete, so that positions agree in both copies.
    const wxString lowered = text.Lower();
    size_t from = 0;
    wxString title = PlainText(GetTagText(text, lowered, wxT("title"), from));
    // Each tag gets one try, in this order. A heading that is found but empty has moved from past
    // itself, so the next level is searched only behind it.
    for (const wxChar* heading : {wxT("h1"), wxT("h2"), wxT("h3"), wxT("h4")})
    {
        if (!title.empty())
            break;
        title = PlainText(GetTagText(text, lowered, heading, from));
    }
    return title;
}
