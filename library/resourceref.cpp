/*
 * Keeps views from using freed library resources: a stamp notes the library's generation, and once
 * that number changes, the reference a view holds gives null.
 */
#include "library/resourceref.h"

#include "core/menucontroller.h"
#include "core/viewmanager.h"
#include "library/resourcelibrary.h"

wxIMPLEMENT_ABSTRACT_CLASS(SyResourceView, SyView);

SyLibraryStamp::SyLibraryStamp(SyResourceLibrary* library)
    : m_library(library), m_generation(library ? library->GetGeneration() : 0)
{
}

bool SyLibraryStamp::IsStale() const
{
    return m_library && m_library->GetGeneration() != m_generation;
}

void SyResourceView::SetResourceRef(const SyResourceRef& resource)
{
    m_ref = resource;
    SyView::SetResource(m_ref.Get());
}

bool SyResourceView::SetResource(SyResource* resource)
{
    // Wrapping the pointer again would drop its library, and with it the check, so a known pointer
    // keeps its reference even when that is stale.
    if (!m_ref.IsFor(resource))
        m_ref = SyResourceRef(nullptr, resource);
    return SyView::SetResource(m_ref.Get());
}

SyView* FindResourceView(SyMenuController* controller, wxClassInfo* viewClass)
{
    SyViewManager* viewManager = controller ? controller->GetViewManager() : nullptr;
    SyView* view = viewManager ? viewManager->FindOrCreateView(viewClass) : nullptr;
    return view && view->IsKindOf(viewClass) ? view : nullptr;
}
