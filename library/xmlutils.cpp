/*
 * Looks up elements and text in a parsed XML tree and loads documents that come from outside. The
 * lookups build on each other and accept null, so a missing element ends as an empty string from
 * GetXmlText. Loading parses the bytes twice: expat first turns down unwanted DTD content, then
 * wxXmlDocument builds the tree.
 */
#include "library/xmlutils.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <expat.h>

namespace
{
struct SubsetCheck
{
    XML_Parser parser;
    bool refused = false;
};

void Refuse(SubsetCheck& check)
{
    check.refused = true;
    // XML_FALSE makes the stop final rather than resumable, so XML_Parse returns an error.
    XML_StopParser(check.parser, XML_FALSE);
}

// One expat pass that stops at a DTD subset or an entity declaration, before any expansion.
// The bytes are read as Latin-1 so that any single-byte encoding the document may declare parses
// structurally; whether its characters are valid is left to the real load.
bool HasNoDtdSubset(const std::string& bytes)
{
    std::string body = bytes;
    // Read as Latin-1, a UTF-8 byte order mark would be three characters before the root element
    // and fail the parse.
    if (body.compare(0, 3, "\xEF\xBB\xBF") == 0)
        body.erase(0, 3);
    // A zero among the first two bytes, as in 3C 00 for "<" in UTF-16, or a UTF-16 byte order mark
    // leaves the encoding to expat's own detection.
    const bool wide = body.size() >= 2 && (body[0] == '\0' || body[1] == '\0' ||
                                           body.compare(0, 2, "\xFF\xFE") == 0 || body.compare(0, 2, "\xFE\xFF") == 0);
    SubsetCheck check;
    check.parser = XML_ParserCreate(wide ? nullptr : "ISO-8859-1");
    if (!check.parser)
        return false;
    XML_SetUserData(check.parser, &check);
    XML_SetStartDoctypeDeclHandler(check.parser,
                                   [](void* data, const XML_Char*, const XML_Char*, const XML_Char*, int subset) {
                                       // Nonzero only for an internal subset; a DOCTYPE with just
                                       // a public or system identifier passes.
                                       if (subset)
                                           Refuse(*static_cast<SubsetCheck*>(data));
                                   });
    XML_SetEntityDeclHandler(check.parser, [](void* data, const XML_Char*, int, const XML_Char*, int,
                                              const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*) {
        Refuse(*static_cast<SubsetCheck*>(data));
    });
    // The cast to int holds because LoadXmlDocument checks the size limit first. XML_TRUE marks
    // this chunk as the last, so a truncated document fails.
    const bool parsed = XML_Parse(check.parser, body.data(), static_cast<int>(body.size()), XML_TRUE) == XML_STATUS_OK;
    XML_ParserFree(check.parser);
    return parsed && !check.refused;
}
} // namespace

wxXmlNode* FindXmlChild(const wxXmlNode* parent, const wxString& name)
{
    for (wxXmlNode* child = parent ? parent->GetChildren() : nullptr; child; child = child->GetNext())
    {
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == name)
            return child;
    }
    return nullptr;
}

wxString GetXmlNodeContent(const wxXmlNode* node)
{
    for (const wxXmlNode* child = node ? node->GetChildren() : nullptr; child; child = child->GetNext())
    {
        if (child->GetType() == wxXML_TEXT_NODE || child->GetType() == wxXML_CDATA_SECTION_NODE)
            return child->GetContent();
    }
    return wxString();
}

wxString GetXmlParamValue(const wxXmlNode* node, const wxString& name)
{
    return GetXmlNodeContent(name.empty() ? node : FindXmlChild(node, name));
}

wxString GetXmlText(const wxXmlNode* node, const wxString& name)
{
    const wxString text = GetXmlParamValue(node, name);
    wxString result;
    result.reserve(text.length());
    for (size_t i = 0; i < text.length(); ++i)
    {
        const wxUniChar ch = text[i];
        if (ch != wxT('\\') || i + 1 == text.length())
        {
            result += ch;
            continue;
        }
        // The character after the backslash is consumed too, so two backslashes followed by n stay
        // as they are and give no newline.
        const wxUniChar next = text[++i];
        if (next == wxT('n'))
            result += wxT('\n');
        else if (next == wxT('r'))
            result += wxT('\r');
        else if (next == wxT('t'))
            result += wxT('\t');
        else
        {
            result += ch;
            result += next;
        }
    }
    return result;
}

bool LoadXmlDocument(const std::string& bytes, wxXmlDocument& document)
{
    if (bytes.empty() || bytes.size() > SyMAX_XML_DOCUMENT_BYTES || !HasNoDtdSubset(bytes))
        return false;
    // wx logs parse errors as errors of its own; the caller says what failed.
    wxLogNull quiet;
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    return document.Load(stream, wxT("UTF-8")) && document.GetRoot();
}
