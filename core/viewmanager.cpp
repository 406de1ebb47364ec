#include "core/viewmanager.h"

wxIMPLEMENT_ABSTRACT_CLASS(SyViewManager, wxEvtHandler);

SyViewManager* SyViewManager::sm_viewManager = nullptr;

SyViewManager::~SyViewManager()
{
    if (sm_viewManager == this)
        sm_viewManager = nullptr;
}

void SyViewManager::Init()
{
    sm_viewManager = this;
    m_descriptionCtrl = nullptr;
}
