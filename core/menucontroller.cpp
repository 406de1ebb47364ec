#include "core/menucontroller.h"

#include "core/menu.h"

wxIMPLEMENT_ABSTRACT_CLASS(SyMenuController, wxEvtHandler);

SyMenuController::~SyMenuController()
{
    delete m_homeMenu;
}

void SyMenuController::Init()
{
    m_homeMenu = nullptr;
    m_currentMenu = nullptr;
    m_viewManager = nullptr;
}

void SyMenuController::SetHomeMenu(SyMenu* menu)
{
    if (m_homeMenu != menu)
        delete m_homeMenu;
    m_homeMenu = menu;
}
