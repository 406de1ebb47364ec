#pragma once

#include "core/helpprovider.h"

// The application's help provider once windows speak: a control's adapter knows its help best,
// so it is asked before the window and its ancestors.
class SyAdaptedHelpProvider : public SyHelpProvider
{
public:
    explicit SyAdaptedHelpProvider(SySpeech* speech) : SyHelpProvider(speech) {}

    wxString FindHelpText(wxWindow* window) override;
};
