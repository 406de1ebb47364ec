#pragma once

#include "library/librarymenus.h"


// What a book's command item does.
enum SyBookCommand
{
    SyBookCommandShowSection = 1,
    SyBookCommandShowDetails = 4
};

// A book in the library menus: shows the book view and builds the book's menu, its details and,
// for an epub, one item per HTML page of its manifest.
class SyBookResourceActivator : public SyResourceActivator
{
public:
    SyBookResourceActivator() = default;
    SyBookResourceActivator(SyResourceLibrary* library, SyResource* book)
        : SyResourceActivator(library, book, WithoutDelegate)
    {
    }

    SyActivator* Clone() const override;
    SyMenu* Activate(SyMenuController* controller, SyMenuItem* item) override;
    // Coming back to the book's menu shows the book again.
    bool OnReturn(SyMenuController* controller, SyMenuItem* item) override;

    wxDECLARE_DYNAMIC_CLASS(SyBookResourceActivator);
};

// An item of a book's menu: reads a section aloud, or the book's details.
class SyBookResourceCommandActivator : public SyResourceActivator
{
public:
    SyBookResourceCommandActivator() : m_command(0) {}
    SyBookResourceCommandActivator(int command, SyResourceLibrary* library, SyResource* book,
                                   const wxString& sectionPath)
        : SyResourceActivator(library, book, WithoutDelegate), m_command(command), m_sectionPath(sectionPath)
    {
    }

    SyActivator* Clone() const override;
    // Always null: the text is shown and spoken, the menu stays.
    SyMenu* Activate(SyMenuController* controller, SyMenuItem* item) override;

    int GetCommand() const { return m_command; }
    // The section's entry in the archive.
    const wxString& GetSectionPath() const { return m_sectionPath; }

private:
    int m_command;
    wxString m_sectionPath;

    wxDECLARE_DYNAMIC_CLASS(SyBookResourceCommandActivator);
};
