/*
 * Clones a document into a new one with the same modified flag.
 */
#include "core/document.h"

wxIMPLEMENT_ABSTRACT_CLASS(SyDocument, wxEvtHandler);

SyDocument* SyDocument::Clone() const
{
    SyDocument* document = new SyDocument;
    document->Copy(*this);
    return document;
}
