#pragma once

#include "library/module.h"
#include "library/resource.h"

class ebBasicInfo;

// A book: an e-book or text document of the library.
class SyBookResource : public SyResource
{
public:
    // By the extension of its "Filename", in any case.
    bool IsEpub() const;
    // The fourteen properties an epub's metadata gives, in order, empty ones included.
    void SetFromBasicInfo(const ebBasicInfo& info);

    wxDECLARE_DYNAMIC_CLASS(SyBookResource);
};

// The module of e-books and text documents: one book per file, an epub described by its
// package document's metadata.
class SyBookModule : public SyModule
{
public:
    SyBookModule() { SetPriority(50); }

    bool OnInit() override { return true; }
    void OnExit() override {}
    // The extensions of books, when the library takes them in.
    bool CanHandleFile(const wxString& path) override;
    SyResource* CreateResource(const wxString& path) override;
    // The book's menu of sections.
    SyActivator* CreateActivator(SyResourceLibrary* library, SyResource* resource) override;

    // False when the file cannot be opened.
    static bool LoadEpubInfo(const wxString& path, SyBookResource* book);

    wxDECLARE_DYNAMIC_CLASS(SyBookModule);
};
