#pragma once

#include "selfvoicing/adapter.h"

class wxBookCtrlEvent;
class wxListEvent;
class wxTreeEvent;

// Lists name their count, and briefly their selection; on request every item.
class SyListBoxAdapter : public SyAdapter
{
public:
    SyListBoxAdapter();

    wxString GetTypeName() override;
    wxString GetStateText(bool brief) override;
    wxString GetContentText(bool brief) override;
    bool Describe(bool withType, bool brief) override;

private:
    // Focusing an empty-selection list selects row 0 right after the focus event on GTK: the
    // description waits for that selection, and the selection's own announcement is dropped.
    void OnFocus(wxFocusEvent& event);
    void DescribeFocused();
    void OnListBox(wxCommandEvent& event);
    // A check list's item ticked or unticked (Space).
    void OnCheckListBox(wxCommandEvent& event);

    bool m_focusPending;

    wxDECLARE_DYNAMIC_CLASS(SyListBoxAdapter);
};

class SyListCtrlAdapter : public SyAdapter
{
public:
    SyListCtrlAdapter();

    wxString GetTypeName() override;
    wxString GetStateText(bool brief) override;
    wxString GetContentText(bool brief) override;

private:
    void OnItemSelected(wxListEvent& event);

    wxDECLARE_DYNAMIC_CLASS(SyListCtrlAdapter);
};

class SyTreeCtrlAdapter : public SyAdapter
{
public:
    SyTreeCtrlAdapter();

    wxString GetTypeName() override;
    wxString GetStateText(bool brief) override;
    wxString GetContentText(bool brief) override;

private:
    void OnSelChanged(wxTreeEvent& event);

    wxDECLARE_DYNAMIC_CLASS(SyTreeCtrlAdapter);
};

class SyComboBoxAdapter : public SyAdapter
{
public:
    SyComboBoxAdapter();

    wxString GetTypeName() override;
    wxString GetStateText(bool brief) override;
    wxString GetContentText(bool brief) override;
    // Attaching always updates the appearance: the drop-down button leaves the Tab order then.
    bool UpdateAppearance(int flags) override;

private:
    void OnComboBox(wxCommandEvent& event);
    void OnText(wxCommandEvent& event);

    wxDECLARE_DYNAMIC_CLASS(SyComboBoxAdapter);
};

class SyChoiceAdapter : public SyAdapter
{
public:
    SyChoiceAdapter();

    wxString GetTypeName() override;
    wxString GetStateText(bool brief) override;
    wxString GetContentText(bool brief) override;
    // Attaching always updates the appearance: the focus bridge is connected then.
    bool UpdateAppearance(int flags) override;

private:
    void OnChoice(wxCommandEvent& event);

    wxDECLARE_DYNAMIC_CLASS(SyChoiceAdapter);
};

// Book controls: only a notebook states its tabs; every kind announces page changes.
class SyNotebookAdapter : public SyAdapter
{
public:
    SyNotebookAdapter();

    wxString GetTypeName() override;
    wxString GetStateText(bool brief) override;
    wxString GetContentText(bool brief) override;

private:
    void OnPageChanged(wxBookCtrlEvent& event);

    wxDECLARE_DYNAMIC_CLASS(SyNotebookAdapter);
};
