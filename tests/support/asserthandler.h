#pragma once

// A wx assert fails the running test instead of opening a dialog.
void InstallTestAssertHandler();
