#pragma once

#include <wx/event.h>

class wxTextCtrl;

// The hub of the toolkit, reached everywhere through its global pointer.
class SyViewManager : public wxEvtHandler
{
public:
    SyViewManager() { Init(); }
    ~SyViewManager() override;

    // Null before the view manager exists and after it is gone.
    static SyViewManager* Get() { return sm_viewManager; }

    void Init();

    wxTextCtrl* GetDescriptionCtrl() const { return m_descriptionCtrl; }
    void SetDescriptionCtrl(wxTextCtrl* ctrl) { m_descriptionCtrl = ctrl; }

private:
    static SyViewManager* sm_viewManager;

    wxTextCtrl* m_descriptionCtrl;

    wxDECLARE_ABSTRACT_CLASS(SyViewManager);
    wxDECLARE_NO_COPY_CLASS(SyViewManager);
};
