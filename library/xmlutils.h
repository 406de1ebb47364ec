#pragma once

#include <wx/string.h>

#include <string>

class wxXmlDocument;
class wxXmlNode;

// Reading values out of an XML tree. Names compare exactly, prefix included ("dc:title"); a
// missing element or text gives null or an empty string.

// The first element child of the parent with that name; only direct children are searched.
wxXmlNode* FindXmlChild(const wxXmlNode* parent, const wxString& name);
// The content of the node's first text or CDATA child, whatever comes before it.
wxString GetXmlNodeContent(const wxXmlNode* node);
// The text of the named child, or of the node itself when the name is empty.
wxString GetXmlParamValue(const wxXmlNode* node, const wxString& name);
// GetXmlParamValue with "\n", "\r" and "\t" turned into their characters.
wxString GetXmlText(const wxXmlNode* node, const wxString& name);

// Documents from outside larger than this are not parsed.
constexpr size_t SyMAX_XML_DOCUMENT_BYTES = 8 * 1024 * 1024;

// Parses a document from outside (UTF-8 unless it declares otherwise). False, with nothing
// logged, when it is not well-formed, is larger than SyMAX_XML_DOCUMENT_BYTES, or has a DTD
// subset of its own: a package document never needs one, and its entities are how expansion
// bombs are built.
bool LoadXmlDocument(const std::string& bytes, wxXmlDocument& document);
