#pragma once

#include "core/view.h"

class SyMenuController;
class SyResource;
class SyResourceLibrary;

// The library's records as they were when this was taken. The library frees its records on a
// clear or a reload; from then on the stamp is stale, and nothing taken with it may be used.
class SyLibraryStamp
{
public:
    SyLibraryStamp() = default;
    explicit SyLibraryStamp(SyResourceLibrary* library);

    // Never stale without a library.
    bool IsStale() const;
    SyResourceLibrary* GetLibrary() const { return m_library; }

private:
    SyResourceLibrary* m_library = nullptr;
    unsigned long m_generation = 0;
};

// A resource pointer checked against the library it came from: Get gives null instead of a
// pointer that may dangle. Menus, item data, activators and views of library resources hold one
// of these, taken when the pointer was taken from the library.
class SyResourceRef
{
public:
    SyResourceRef() = default;
    // Without a library the resource is taken as it is, unchecked.
    SyResourceRef(SyResourceLibrary* library, SyResource* resource)
        : m_stamp(resource ? library : nullptr), m_resource(resource)
    {
    }

    // Null once the library has freed records since this was taken.
    SyResource* Get() const { return m_stamp.IsStale() ? nullptr : m_resource; }
    bool IsStale() const { return m_stamp.IsStale(); }
    // Whether this refers to that very pointer, stale or not.
    bool IsFor(const SyResource* resource) const { return m_resource == resource; }
    SyResourceLibrary* GetLibrary() const { return m_stamp.GetLibrary(); }

private:
    SyLibraryStamp m_stamp;
    SyResource* m_resource = nullptr;
};

// A view that shows one library resource and holds it as a SyResourceRef.
class SyResourceView : public SyView
{
public:
    // The resource with the library it came from; the view's resource from then on.
    void SetResourceRef(const SyResourceRef& resource);
    // The same resource again (as EnsureShown passes it) keeps its check; any other is taken
    // unchecked; null forgets it.
    bool SetResource(SyResource* resource) override;
    // Null once the library has freed it.
    SyResource* GetLiveResource() const { return m_ref.Get(); }

private:
    SyResourceRef m_ref;

    wxDECLARE_ABSTRACT_CLASS(SyResourceView);
};

// The controller's view of the given class, made when missing; null without a view manager or
// when the view made is not of that class.
SyView* FindResourceView(SyMenuController* controller, wxClassInfo* viewClass);

template <class View>
View* FindResourceView(SyMenuController* controller)
{
    return static_cast<View*>(FindResourceView(controller, wxCLASSINFO(View)));
}
