/*
 * Declares one adapter for each kind of simple control, all built on SyAdapter's virtual methods.
 * They are dynamic classes with constructors that take no arguments, so they can be created by
 * class information and are given their window afterwards with SetWindow. The private handlers are
 * bound in those constructors and announce what the user changes.
 */
#pragma once

#include "selfvoicing/adapter.h"

class wxHyperlinkEvent;
class wxSpinEvent;

// Texts and boxes are read in their containers only as labels of the controls after them.
class SyStaticTextAdapter : public SyAdapter
{
public:
    wxString GetTypeName() override;
    wxString GetLabel() override;
    wxString GetStateText(bool brief) override;
    wxString GetContentText(bool brief) override;
    bool IsDescribedInContainer() override;
    bool ApplyColours() override;

    wxDECLARE_DYNAMIC_CLASS(SyStaticTextAdapter);
};

// A dynamic class of its own, so that it can be told apart from a static text at run time.
class SyStaticBoxAdapter : public SyStaticTextAdapter
{
public:
    wxString GetTypeName() override;

    wxDECLARE_DYNAMIC_CLASS(SyStaticBoxAdapter);
};

// Speaks one of three values: enabled, disabled or, for a three-state box, undetermined.
class SyCheckBoxAdapter : public SyAdapter
{
public:
    SyCheckBoxAdapter();

    wxString GetTypeName() override;
    wxString GetLabel() override;
    wxString GetStateText(bool brief) override;
    wxString GetContentText(bool brief) override;
    bool ApplyColours() override;

private:
    void OnCheckBox(wxCommandEvent& event);

    wxDECLARE_DYNAMIC_CLASS(SyCheckBoxAdapter);
};

// Unlike the checkbox and radio button, it does not override ApplyColours, so the base class
// decides its colours.
class SyToggleButtonAdapter : public SyAdapter
{
public:
    SyToggleButtonAdapter();

    wxString GetTypeName() override;
    wxString GetLabel() override;
    wxString GetStateText(bool brief) override;
    wxString GetContentText(bool brief) override;

private:
    void OnToggle(wxCommandEvent& event);

    wxDECLARE_DYNAMIC_CLASS(SyToggleButtonAdapter);
};

// The value is part of the state text, so GetContentText gives nothing.
class SyRadioButtonAdapter : public SyAdapter
{
public:
    SyRadioButtonAdapter();

    wxString GetTypeName() override;
    wxString GetLabel() override;
    wxString GetStateText(bool brief) override;
    wxString GetContentText(bool brief) override;
    bool ApplyColours() override;

private:
    void OnRadio(wxCommandEvent& event);

    wxDECLARE_DYNAMIC_CLASS(SyRadioButtonAdapter);
};

// The state text includes the content, so a caller that joins both would say the current value
// twice.
class SySpinCtrlAdapter : public SyAdapter
{
public:
    SySpinCtrlAdapter();

    wxString GetTypeName() override;
    wxString GetStateText(bool brief) override;
    wxString GetContentText(bool brief) override;

private:
    void OnSpin(wxSpinEvent& event);

    wxDECLARE_DYNAMIC_CLASS(SySpinCtrlAdapter);
};

// Shares the spin control's wording, but its event arrives as a plain wxCommandEvent.
class SySliderAdapter : public SyAdapter
{
public:
    SySliderAdapter();

    wxString GetTypeName() override;
    wxString GetStateText(bool brief) override;
    wxString GetContentText(bool brief) override;

private:
    void OnSlider(wxCommandEvent& event);

    wxDECLARE_DYNAMIC_CLASS(SySliderAdapter);
};

// The page as plain text; brief descriptions stop after 1000 characters.
class SyHtmlWindowAdapter : public SyAdapter
{
public:
    wxString GetTypeName() override;
    wxString GetStateText(bool brief) override;
    wxString GetContentText(bool brief) override;

    wxDECLARE_DYNAMIC_CLASS(SyHtmlWindowAdapter);
};

// The address is the content; the label is left to the base class.
class SyHyperlinkCtrlAdapter : public SyAdapter
{
public:
    SyHyperlinkCtrlAdapter();

    wxString GetTypeName() override;
    wxString GetStateText(bool brief) override;
    wxString GetContentText(bool brief) override;
    bool ApplyColours() override;

private:
    void OnHyperlink(wxHyperlinkEvent& event);

    wxDECLARE_DYNAMIC_CLASS(SyHyperlinkCtrlAdapter);
};
