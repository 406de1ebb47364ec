/*
 * Keeps one process-wide list of modules, filled from the wxWidgets class table and sorted by
 * descending priority. RegisterModules has to run before InitModules, which gives each module its
 * library and starts it; CleanupModules stops them and empties the list. The base versions of the
 * file methods decline, so a subclass overrides just what it supports.
 */
#include "library/module.h"

#include "core/fileutils.h"
#include "library/resource.h"
#include "library/resourcelibrary.h"

#include <wx/filename.h>

wxIMPLEMENT_ABSTRACT_CLASS(SyModule, wxEvtHandler);
wxIMPLEMENT_DYNAMIC_CLASS(SyFallbackModule, SyModule);

namespace
{
std::vector<std::unique_ptr<SyModule>>& Registry()
{
    static std::vector<std::unique_ptr<SyModule>> modules;
    return modules;
}
} // namespace

bool SyModule::CanHandleFile(const wxString& path)
{
    return false;
}

SyResource* SyModule::CreateResource(const wxString& path)
{
    return nullptr;
}

bool SyModule::ProcessFiles(SyResourceLibrary* library, wxArrayString& files, bool onlyNew)
{
    return false;
}

SyActivator* SyModule::CreateActivator(SyResourceLibrary* library, SyResource* resource)
{
    return nullptr;
}

void SyModule::RegisterModules()
{
    const wxClassInfo* base = wxCLASSINFO(SyModule);
    for (const wxClassInfo* info = wxClassInfo::GetFirst(); info; info = info->GetNext())
    {
        if (info == base || !info->IsDynamic() || !info->IsKindOf(base))
            continue;
        if (SyModule* module = wxDynamicCast(info->CreateObject(), SyModule))
            AddModule(module);
    }
}

void SyModule::AddModule(SyModule* module)
{
    auto& modules = Registry();
    auto position = modules.begin();
    // Stops at the first priority that is not higher: adding 50 to a list of 50 and -1000 puts the
    // new module at index 0.
    while (position != modules.end() && (*position)->GetPriority() > module->GetPriority())
        ++position;
    modules.emplace(position, module);
}

bool SyModule::InitModules(SyResourceLibrary* library)
{
    auto& modules = Registry();
    for (size_t i = 0; i < modules.size(); ++i)
    {
        modules[i]->SetLibrary(library);
        if (!modules[i]->OnInit())
        {
            // The test sees the old i and the body the lowered one, so a failure at index 2 calls
            // OnExit on 1, then 0, and not on the module that failed.
            while (i-- > 0)
                modules[i]->OnExit();
            return false;
        }
    }
    return true;
}

void SyModule::CleanupModules()
{
    auto& modules = Registry();
    for (const auto& module : modules)
        module->OnExit();
    // Deletion waits until the loop has called OnExit on all modules.
    modules.clear();
}

const std::vector<std::unique_ptr<SyModule>>& SyModule::GetModules()
{
    return Registry();
}

bool SyFallbackModule::CanHandleFile(const wxString& path)
{
    SyResourceLibrary* library = GetLibrary();
    // Without a library there are no settings to ask, so nothing is accepted until InitModules has
    // set one.
    return library && library->GetSettings().m_supportedFiles.IsEnabled(GetFileExtension(path));
}

SyResource* SyFallbackModule::CreateResource(const wxString& path)
{
    static const wxString title(wxT("Title"));
    static const wxString terminators = wxFileName::GetPathTerminators();
    auto* resource = new SyFileResource;
    // The name with its extension, as wxFileName gives it, without splitting the whole path.
    resource->SetProperty(title, path.substr(path.find_last_of(terminators) + 1));
    resource->SetFilename(path);
    return resource;
}
