// The program "Vantari Sample": wxWidgets' own entry, with its build-options check, creates the
// application object.
#include "app/sampleapp.h"

wxIMPLEMENT_APP(SySampleApp);
