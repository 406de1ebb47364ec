#pragma once

#include <wx/arrstr.h>
#include <wx/event.h>

#include <memory>
#include <vector>

class SyActivator;
class SyResource;
class SyResourceLibrary;

// A resource module turns files into resources of its own kind. Every subclass with a factory is
// created and registered at start-up, ordered by priority (highest first).
class SyModule : public wxEvtHandler
{
public:
    SyModule() = default;

    virtual bool OnInit() = 0;
    virtual void OnExit() = 0;
    virtual bool CanHandleFile(const wxString& path);
    // The caller owns the resource.
    virtual SyResource* CreateResource(const wxString& path);
    // Claims files of one folder: removes them from files and adds resources to the library
    // itself (checking FindByFilename first when onlyNew).
    virtual bool ProcessFiles(SyResourceLibrary* library, wxArrayString& files, bool onlyNew);
    // An activator for resources of this module's own class; the caller owns it.
    virtual SyActivator* CreateActivator(SyResourceLibrary* library, SyResource* resource);

    int GetPriority() const { return m_priority; }
    void SetPriority(int priority) { m_priority = priority; }
    SyResourceLibrary* GetLibrary() const { return m_library; }
    void SetLibrary(SyResourceLibrary* library) { m_library = library; }

    // Creates every module class that has a factory and adds it.
    static void RegisterModules();
    // Before the first module of lower or equal priority, so equal priorities stand in the
    // reverse order of registration. The registry takes ownership.
    static void AddModule(SyModule* module);
    // Sets each module's library and calls OnInit; on the first failure the modules before it get
    // OnExit, nearest first, and the result is false.
    static bool InitModules(SyResourceLibrary* library);
    // OnExit on each module, then deletes them all.
    static void CleanupModules();
    static const std::vector<std::unique_ptr<SyModule>>& GetModules();

private:
    int m_priority = 50;
    SyResourceLibrary* m_library = nullptr;

    wxDECLARE_ABSTRACT_CLASS(SyModule);
};

// Takes any file whose extension is enabled in the library's supported-file table.
class SyFallbackModule : public SyModule
{
public:
    SyFallbackModule() { SetPriority(-1000); }

    bool OnInit() override { return true; }
    void OnExit() override {}
    bool CanHandleFile(const wxString& path) override;
    SyResource* CreateResource(const wxString& path) override;

    wxDECLARE_DYNAMIC_CLASS(SyFallbackModule);
};
