/*
 * Keeps an engine's settings as named properties and prepares the file the engine is to read. The
 * setters and getters all work on one property list, in which speed, volume and pitch are held in
 * the engine's own units and converted to and from percent on the way. GetTransformationFlags
 * turns two of the properties into transformer bits; with such bits, GetSpeechInputFile has the
 * transformer write a changed copy of the input to a temporary file. Only one such file is
 * remembered, so DeleteSpeechInputFile belongs between two requests; the destructor calls it for
 * the last one.
 */
#include "engines/ttshandler.h"

#include "engines/texttospeech.h"
#include "engines/transformer.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <cmath>

// Registers the class with wx's run-time type information without a way to create it by name, as
// an abstract class needs.
wxIMPLEMENT_ABSTRACT_CLASS(wxTTSHandler, wxEvtHandler);

// With limits 80 and 450, 50 percent is 0.5 * 370 + 80 = 265. Fractions are cut off towards zero,
// and a percentage outside 0 to 100 gives a value outside the limits.
int wxTTSPercentToValue(int percent, int minValue, int maxValue)
{
    return static_cast<int>(std::trunc(percent * 0.01 * (maxValue - minValue) + minValue));
}

// Both directions cut off fractions, so a round trip can lose a little: with limits 80 and 450,
// 100 gives 5 percent, and 5 percent gives 98.
int wxTTSValueToPercent(int value, int minValue, int maxValue)
{
    // Equal limits leave no range to divide by.
    if (maxValue == minValue)
        return 0;
    return static_cast<int>(std::trunc((value - minValue) * 100.0 / (maxValue - minValue)));
}

wxTTSHandler::wxTTSHandler(const wxString& name, const wxString& displayName)
    : m_name(name), m_displayName(displayName)
{
}

wxTTSHandler::~wxTTSHandler()
{
    DeleteSpeechInputFile();
}

void wxTTSHandler::SetProperty(const wxVariant& value)
{
    m_properties.SetProperty(value);
}

void wxTTSHandler::SetProperty(const wxString& name, bool value)
{
    m_properties.SetProperty(name, value);
}

void wxTTSHandler::SetProperty(const wxString& name, int value)
{
    // Stored as long, the type GetPropertyLong reads back.
    m_properties.SetProperty(name, static_cast<long>(value));
}

void wxTTSHandler::SetProperty(const wxString& name, long value)
{
    m_properties.SetProperty(name, value);
}

void wxTTSHandler::SetProperty(const wxString& name, const wxString& value, const wxArrayString& choices)
{
    m_properties.SetProperty(name, value);
    // Must follow SetProperty: the result of FindProperty is used without a test and relies on the
    // name being in the list by now.
    m_properties.FindProperty(name)->SetChoices(choices);
}

void wxTTSHandler::SetProperty(const wxString& name, const wxString& value)
{
    m_properties.SetProperty(name, value);
}

void wxTTSHandler::SetProperty(const wxTTSProperty& property)
{
    m_properties.SetProperty(property);
}

wxTTSProperty wxTTSHandler::GetProperty(size_t index) const
{
    const wxTTSProperty* property = m_properties.GetNthProperty(index);
    // An index without an entry gives a default-constructed property instead of an error.
    return property ? *property : wxTTSProperty();
}

wxTTSProperty wxTTSHandler::GetProperty(const wxString& name) const
{
    const wxTTSProperty* property = m_properties.FindProperty(name);
    // An unknown name also gives a default-constructed property; HasProperty tells the two cases
    // apart.
    return property ? *property : wxTTSProperty();
}

wxVariant wxTTSHandler::GetPropertyValue(const wxString& name) const
{
    return m_properties.GetProperty(name);
}

wxString wxTTSHandler::GetPropertyString(const wxString& name) const
{
    return m_properties.GetPropertyString(name);
}

long wxTTSHandler::GetPropertyLong(const wxString& name) const
{
    return m_properties.GetPropertyLong(name);
}

double wxTTSHandler::GetPropertyDouble(const wxString& name) const
{
    return m_properties.GetPropertyDouble(name);
}

bool wxTTSHandler::GetPropertyBool(const wxString& name) const
{
    return m_properties.GetPropertyBool(name);
}

bool wxTTSHandler::HasProperty(const wxString& name) const
{
    return m_properties.FindProperty(name) != nullptr;
}

wxArrayString wxTTSHandler::GetPropertyNames() const
{
    wxArrayString names;
    // The names come in index order, so position i here matches GetProperty(i).
    for (size_t i = 0; i < m_properties.GetCount(); ++i)
        names.push_back(m_properties.GetNthProperty(i)->GetName());
    return names;
}

int wxTTSHandler::GetPropertyCount() const
{
    return static_cast<int>(m_properties.GetCount());
}

// This setting and the ones after it are ordinary properties, so setting them by name through
// SetProperty has the same effect.
void wxTTSHandler::SetProgramLocation(const wxString& path)
{
    SetProperty(wxTTS_PROP_PROGRAM_LOCATION, path);
}

wxString wxTTSHandler::GetProgramLocation() const
{
    return GetPropertyString(wxTTS_PROP_PROGRAM_LOCATION);
}

void wxTTSHandler::SetDataLocation(const wxString& folder)
{
    SetProperty(wxTTS_PROP_DATA_LOCATION, folder);
}

wxString wxTTSHandler::GetDataLocation() const
{
    return GetPropertyString(wxTTS_PROP_DATA_LOCATION);
}

void wxTTSHandler::SetVoice(const wxString& name)
{
    SetProperty(wxTTS_PROP_VOICE, name);
}

wxString wxTTSHandler::GetVoice() const
{
    return GetPropertyString(wxTTS_PROP_VOICE);
}

void wxTTSHandler::SetVoiceVariant(const wxString& name)
{
    SetProperty(wxTTS_PROP_VOICE_VARIANT, name);
}

wxString wxTTSHandler::GetVoiceVariant() const
{
    return GetPropertyString(wxTTS_PROP_VOICE_VARIANT);
}

void wxTTSHandler::SetSpeed(int value, int units)
{
    // Percent is converted once, when set, so the stored value stays put if the limits change
    // later. In other units the value is stored as given, without a check against the limits.
    if (units == wxTTS_UNITS_PERCENT)
        value = wxTTSPercentToValue(value, GetMinSpeed(), GetMaxSpeed());
    SetProperty(wxTTS_PROP_SPEED, static_cast<long>(value));
}

int wxTTSHandler::GetSpeed(int units) const
{
    const int value = static_cast<int>(GetPropertyLong(wxTTS_PROP_SPEED));
    return units == wxTTS_UNITS_PERCENT ? wxTTSValueToPercent(value, GetMinSpeed(), GetMaxSpeed()) : value;
}

void wxTTSHandler::SetVolume(int value, int units)
{
    if (units == wxTTS_UNITS_PERCENT)
        value = wxTTSPercentToValue(value, GetMinVolume(), GetMaxVolume());
    SetProperty(wxTTS_PROP_VOLUME, static_cast<long>(value));
}

int wxTTSHandler::GetVolume(int units) const
{
    const int value = static_cast<int>(GetPropertyLong(wxTTS_PROP_VOLUME));
    return units == wxTTS_UNITS_PERCENT ? wxTTSValueToPercent(value, GetMinVolume(), GetMaxVolume()) : value;
}

void wxTTSHandler::SetPitch(int value, int units)
{
    if (units == wxTTS_UNITS_PERCENT)
        value = wxTTSPercentToValue(value, GetMinPitch(), GetMaxPitch());
    // Limits on both sides of zero work too: with -10 and 10, 25 percent is stored as 0.25 * 20 -
    // 10 = -5.
    SetProperty(wxTTS_PROP_PITCH, static_cast<long>(value));
}

int wxTTSHandler::GetPitch(int units) const
{
    const int value = static_cast<int>(GetPropertyLong(wxTTS_PROP_PITCH));
    return units == wxTTS_UNITS_PERCENT ? wxTTSValueToPercent(value, GetMinPitch(), GetMaxPitch()) : value;
}

int wxTTSHandler::GetTransformationFlags(int base) const
{
    // Bits are only added to those of the caller. Substitution is on unless its property turns it
    // off, so even a base of 0 normally gives a nonzero result and GetSpeechInputFile makes a
    // copy.
    int flags = base;
    if (GetPropertyBool(wxTTS_PROP_SIMPLIFY_PUNCTUATION))
        flags |= wxTTS_TRANSFORM_SIMPLIFY_PUNCTUATION;
    if (!GetPropertyBool(wxTTS_PROP_NO_SUBSTITUTIONS))
        flags |= wxTTS_TRANSFORM_SUBSTITUTE;
    return flags;
}

wxTTSTransformer* wxTTSHandler::GetTransformer() const
{
    // Null for a handler without an owner; GetSpeechInputFile then uses a transformer of its own.
    return m_owner ? m_owner->GetTransformer() : nullptr;
}

wxString wxTTSHandler::GetSpeechInputFile(const wxString& inputFile, int flags)
{
    // The caller's own file is handed back and not remembered, so DeleteSpeechInputFile cannot
    // remove it.
    if (flags == 0)
        return inputFile;
    // Without the shared transformer the input still gets its markup and escapes, only no
    // custom pronunciations.
    wxTTSTransformer fallback;
    wxTTSTransformer* transformer = GetTransformer();
    if (!transformer)
        transformer = &fallback;
    wxString temporary;
    {
        // The block closes the newly created file before TransformFile writes to it by name.
        wxFFile file;
        temporary = wxFileName::CreateTempFileName(wxT("speechinputfile"), &file);
    }
    if (temporary.empty())
        return wxString();
    // A page that cannot be read or converted is not spoken as silence and reported as spoken.
    if (!transformer->TransformFile(inputFile, temporary, flags))
    {
        wxLogNull noLog;
        wxRemoveFile(temporary);
        return wxString();
    }
    // Remembered only after success; on failure the file has already been removed above.
    m_speechInputFile = temporary;
    return temporary;
}

void wxTTSHandler::DeleteSpeechInputFile()
{
    if (m_speechInputFile.empty())
        return;
    wxLogNull noLog;
    // The name is forgotten once the file is gone. If removal fails, for instance while an engine
    // still has the file open, the name stays and the next call tries again.
    if (!wxFileExists(m_speechInputFile) || wxRemoveFile(m_speechInputFile))
        m_speechInputFile.clear();
}
