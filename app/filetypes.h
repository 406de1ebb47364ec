#pragma once

class SySupportedFiles;
class wxEditorCommandManager;

// Adds the file extensions the library takes in, each enabled, in their fixed order; an
// extension already listed is left as it is.
void SyAddSupportedResourceFiles(SySupportedFiles& files);

// Adds each default file type that the store does not hold under its name (regardless of
// case), in their fixed order; types already there, loaded or edited, are left untouched.
void SyAddDefaultFileTypes(wxEditorCommandManager& manager);
