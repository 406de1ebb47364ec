/*
 * Checks what the engine handlers have in common without speaking anything: conversion between
 * percentages and engine units, the typed property store, transformation flags, capabilities and
 * the temporary input file. The eSpeak and Cepstral handlers and a fake one are built and queried
 * directly, mostly against tables of expected values. A speech object joins in where a handler
 * needs its transformer or where settings pass through it to the current engine.
 */
#include "engines/ttshandler.h"

#include "engines/texttospeech.h"
#include "engines/transformer.h"
#include "engines/ttshandler_external.h"
#include "tests/engines/fakehandler.h"
#include "tests/engines/files.h"
#include "tests/support/temphome.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <functional>

TEST(TTSHandler, PercentConversions)
{
    struct Case
    {
        int value;
        int min;
        int max;
        int expected;
    } toValue[] = {
        {50, 80, 390, 235}, {50, 0, 200, 100}, {50, 0, 99, 49}, {50, 0, 100, 50}, {50, -10, 10, 0},
        {29, 0, 100, 28},   {29, 0, 200, 57},  {35, -10, 10, -2}, {0, -10, 10, -10}, {100, -10, 10, 10},
        {0, 80, 390, 80},   {100, 80, 390, 390}, {150, 0, 100, 150},
    };
    for (const Case& c : toValue)
        EXPECT_EQ(wxTTSPercentToValue(c.value, c.min, c.max), c.expected)
            << c.value << "% of " << c.min << ".." << c.max;
    EXPECT_EQ(wxTTSValueToPercent(49, 0, 99), 49);
    // (-3 + 10) / 20 is 35%, yet 35% converts to -2 above: the two functions are not exact
    // inverses.
    EXPECT_EQ(wxTTSValueToPercent(-3, -10, 10), 35);
    EXPECT_EQ(wxTTSValueToPercent(390, 80, 390), 100);
}

TEST(TTSHandler, EnginesAtFiftyPercent)
{
    wxTTSEspeakHandler espeak;
    wxTTSCepstralHandler cepstral;
    FakeHandler sapi(wxT("Microsoft SAPI"));
    struct Case
    {
        wxTTSHandler* handler;
        int speed;
        int volume;
        int pitch;
    } cases[] = {{&espeak, 235, 100, 49}, {&cepstral, 235, 50, 50}, {&sapi, 0, 50, 50}};
    // The same 50% lands on a different number in each engine's own range: eSpeak's speed is the
    // middle of 80..390, the SAPI-like one the middle of -10..10.
    for (const Case& c : cases)
    {
        c.handler->SetSpeed(50, wxTTS_UNITS_PERCENT);
        c.handler->SetVolume(50, wxTTS_UNITS_PERCENT);
        c.handler->SetPitch(50, wxTTS_UNITS_PERCENT);
        EXPECT_EQ(c.handler->GetSpeed(), c.speed) << c.handler->GetName();
        EXPECT_EQ(c.handler->GetVolume(), c.volume) << c.handler->GetName();
        EXPECT_EQ(c.handler->GetPitch(), c.pitch) << c.handler->GetName();
    }
    // Reads back as 49, not 50, because the handler keeps the engine value: 49 of 0..99 is 49.49%,
    // cut to 49.
    EXPECT_EQ(espeak.GetPitch(wxTTS_UNITS_PERCENT), 49);
    // Any unit other than percent, here 7, means engine units, so -3 is stored unchanged and reads
    // back as 35%.
    sapi.SetSpeed(-3, 7);
    EXPECT_EQ(sapi.GetSpeed(wxTTS_UNITS_PERCENT), 35);
}

TEST(TTSHandler, DefaultPropertiesInOrder)
{
    wxTTSEspeakHandler espeak;
    wxArrayString names = espeak.GetPropertyNames();
    names.Remove(wxT("Data location"));
    const wxString expected[] = {
        "Program location", "Voice", "Speed", "Volume", "Pitch", "Voice variant", "Input format",
        "No pronunciation substitutions", "Simplify punctuation", "Text encoding", "Web site",
        "Priority", "8 bit encoding", "Quiet operation", "No final pause"};
    // Has to end the test on a mismatch, since the loop below indexes the expected names by the
    // length of the actual list.
    ASSERT_EQ(names.size(), WXSIZEOF(expected));
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(names[i], expected[i]);
    EXPECT_EQ(espeak.GetProgramLocation(), wxT("espeak"));
    EXPECT_EQ(espeak.GetVoice(), wxT("en-rp"));
    EXPECT_EQ(espeak.GetPropertyLong(wxT("Speed")), 170);
    EXPECT_EQ(espeak.GetPropertyString(wxT("Input format")), wxT("Text"));

    wxTTSCepstralHandler cepstral;
    // Twelve is the length of the list above without its last three names, and one of those,
    // "Quiet operation", is checked to be absent.
    EXPECT_EQ(cepstral.GetPropertyCount(), 12);
    EXPECT_EQ(cepstral.GetProgramLocation(), wxT("swift"));
    EXPECT_EQ(cepstral.GetVolume(), 50);
    EXPECT_FALSE(cepstral.HasProperty(wxT("Quiet operation")));
}

TEST(TTSHandler, PropertyReadsAndWrites)
{
    wxTTSCepstralHandler handler;
    const int count = handler.GetPropertyCount();
    // Reading an unknown name gives the zero or empty value of the type asked for and must not
    // create the property, which the unchanged count below confirms.
    EXPECT_EQ(handler.GetPropertyLong(wxT("Unknown")), 0);
    EXPECT_EQ(handler.GetPropertyString(wxT("Unknown")), wxT(""));
    EXPECT_FALSE(handler.GetPropertyBool(wxT("Unknown")));
    EXPECT_EQ(handler.GetPropertyDouble(wxT("Unknown")), 0.0);
    EXPECT_EQ(handler.GetPropertyValue(wxT("Unknown")).GetType(), wxT("string"));
    EXPECT_EQ(handler.GetPropertyCount(), count);

    // Writing, unlike reading, does create the property, and puts it at the end. The number can
    // then be read as text, since conversion takes place on reading.
    handler.SetProperty(wxT("Unknown"), 5L);
    EXPECT_EQ(handler.GetPropertyCount(), count + 1);
    EXPECT_EQ(handler.GetPropertyNames().Last(), wxT("Unknown"));
    EXPECT_EQ(handler.GetPropertyString(wxT("Unknown")), wxT("5"));

    // There are now count + 1 properties, so the last valid index is count and this is the first
    // one beyond it. Lookup by pointer gives null; lookup by value gives a property with a null
    // variant that still counts as visible.
    EXPECT_EQ(handler.GetProperties().GetNthProperty(count + 1), nullptr);
    const wxTTSProperty outside = handler.GetProperty(static_cast<size_t>(count + 1));
    EXPECT_TRUE(outside.GetVariant().IsNull());
    EXPECT_TRUE(outside.IsVisible());

    // Another type replaces the value's type; a string that is no number reads as 0.
    handler.SetProperty(wxT("Speed"), wxT("fast"));
    EXPECT_EQ(handler.GetSpeed(), 0);
    handler.SetProperty(wxT("Speed"), wxT("200"));
    EXPECT_EQ(handler.GetSpeed(), 200);
    handler.SetProperty(wxT("Flag"), true);
    EXPECT_EQ(handler.GetPropertyLong(wxT("Flag")), 1);
    // The variant brings its own name, so no separate one is passed.
    handler.SetProperty(wxVariant(2.5, wxT("Ratio")));
    EXPECT_DOUBLE_EQ(handler.GetPropertyDouble(wxT("Ratio")), 2.5);

    wxArrayString choices;
    choices.push_back(wxT("a"));
    choices.push_back(wxT("b"));
    handler.SetProperty(wxT("Choice"), wxString(wxT("b")), choices);
    wxTTSProperty choice = handler.GetProperty(wxT("Choice"));
    EXPECT_EQ(choice.GetChoices(), choices);
    // Changes are made to a local object and reach the handler through the SetProperty call that
    // follows.
    choice.SetVisible(false);
    choice.SetValue(wxVariant(wxT("a")));
    handler.SetProperty(choice);
    EXPECT_FALSE(handler.GetProperty(wxT("Choice")).IsVisible());
    EXPECT_EQ(handler.GetPropertyString(wxT("Choice")), wxT("a"));
}

TEST(TTSHandler, TransformationFlagsAndCapabilities)
{
    wxTTSEspeakHandler espeak;
    EXPECT_EQ(espeak.GetTransformationFlags(0), 0x1);
    espeak.SetProperty(wxT("Simplify punctuation"), true);
    espeak.SetProperty(wxT("No pronunciation substitutions"), true);
    // The two settings work in opposite directions: the first adds 0x4, the second takes away the
    // 0x1 that was there by default.
    EXPECT_EQ(espeak.GetTransformationFlags(0), 0x4);

    wxTTSCepstralHandler cepstral;
    FakeHandler sapi(wxT("Microsoft SAPI"));
    const bool expected[][3] = {
        // eSpeak, Cepstral, SAPI-like for 0..13
        {false, false, false}, {true, true, false}, {true, true, false}, {true, true, false},
        {true, true, false},   {true, true, false}, {true, false, false}, {true, true, false},
        {true, true, false},   {true, true, false}, {false, true, false}, {false, false, true},
        {false, false, false}, {false, false, false}};
    for (int capability = 0; capability < 14; ++capability)
    {
        EXPECT_EQ(espeak.HasCapability(capability), expected[capability][0]) << capability;
        EXPECT_EQ(cepstral.HasCapability(capability), expected[capability][1]) << capability;
        EXPECT_EQ(sapi.HasCapability(capability), expected[capability][2]) << capability;
    }
}

TEST_F(TempHomeTest, SpeechInputFile)
{
    const wxString tmp = m_home.Join("tmp");
    wxMkdir(tmp);
    // Points temporary files into the test's own folder, where the path check below expects the
    // one the handler makes.
    wxSetEnv("TMPDIR", tmp);
    const wxString input = m_home.Join("in.txt");
    ASSERT_TRUE(WriteBytes(input, "x <y\n"));

    wxTTSTransformer transformer;
    wxTextToSpeech speech;
    auto* handler = new FakeHandler(wxT("Fake"));
    // With no flags there is nothing to transform, so the original file is used and no temporary
    // one is made.
    EXPECT_EQ(handler->GetSpeechInputFile(input, 0), input);
    EXPECT_TRUE(handler->GetSpeechInputFilePath().empty());

    // Plain text for an engine that reads markup is escaped even without a shared transformer.
    const wxString alone = handler->GetSpeechInputFile(input, 0x200);
    EXPECT_NE(ReadBytes(alone).find("x &lt;y\n"), std::string::npos);
    handler->DeleteSpeechInputFile();
    EXPECT_FALSE(wxFileExists(alone));

    ASSERT_TRUE(speech.AddHandler(handler));
    transformer.Add(wxT("x"), wxT("ex"));
    speech.SetTransformer(&transformer);
    // 0x201 joins the escaping of 0x200 with the substitutions of 0x1, so "x <y" becomes "ex
    // &lt;y".
    const wxString made = handler->GetSpeechInputFile(input, 0x201);
    EXPECT_NE(made, input);
    EXPECT_TRUE(wxFileName(made).GetFullName().StartsWith(wxT("speechinputfile")));
    EXPECT_EQ(wxFileName(made).GetPath(), tmp);
    EXPECT_NE(ReadBytes(made).find("ex &lt;y\n"), std::string::npos);
    handler->DeleteSpeechInputFile();
    EXPECT_FALSE(wxFileExists(made));
    // Deleting also forgets the path, so the handler does not point to a file that is gone.
    EXPECT_TRUE(handler->GetSpeechInputFilePath().empty());
    // The environment belongs to the whole process; later tests would otherwise inherit this
    // folder.
    wxUnsetEnv("TMPDIR");
}

// Settings code writes narrow literals; each must be stored as the text written, never as the
// "1" of the bool overload a pointer would otherwise convert to.
TEST(TTSHandler, StringValuesAreStoredAsWritten)
{
    wxTTSProperties properties;
    FakeHandler handler(wxT("Fake"));
    wxTextToSpeech speech;
    speech.AddHandler(new FakeHandler(wxT("Current")));
    ASSERT_TRUE(speech.SetEngine(wxT("Current")));

    // The const char* in the signature matters: with wxString parameters the literal would be
    // converted before the call and the narrow overload would not be tested. Setters and getters
    // share an index: property list, handler, speech object.
    const std::function<void(const wxString&, const char*)> narrowSetters[] = {
        [&](const wxString& name, const char* value) { properties.SetProperty(name, value); },
        [&](const wxString& name, const char* value) { handler.SetProperty(name, value); },
        [&](const wxString& name, const char* value) { speech.SetProperty(name, value); },
    };
    const std::function<void(const wxString&, const wxString&)> stringSetters[] = {
        [&](const wxString& name, const wxString& value) { properties.SetProperty(name, value); },
        [&](const wxString& name, const wxString& value) { handler.SetProperty(name, value); },
        [&](const wxString& name, const wxString& value) { speech.SetProperty(name, value); },
    };
    const std::function<wxString(const wxString&)> getters[] = {
        [&](const wxString& name) { return properties.GetPropertyString(name); },
        [&](const wxString& name) { return handler.GetPropertyString(name); },
        [&](const wxString& name) { return speech.GetPropertyString(name); },
    };
    for (int i = 0; i < 3; ++i)
    {
        narrowSetters[i](wxTTS_PROP_PROGRAM_LOCATION, "/usr/bin/espeak");
        EXPECT_EQ(getters[i](wxTTS_PROP_PROGRAM_LOCATION), wxT("/usr/bin/espeak")) << i;
        // The last two bytes are one accented letter in UTF-8, so the value must come back as four
        // characters, not five.
        narrowSetters[i](wxTTS_PROP_VOICE, "caf\xc3\xa9");
        EXPECT_EQ(getters[i](wxTTS_PROP_VOICE), wxString::FromUTF8("caf\xc3\xa9")) << i;
        // An empty literal is still a non-null pointer, which would convert to true.
        narrowSetters[i](wxTTS_PROP_DATA_LOCATION, "");
        EXPECT_EQ(getters[i](wxTTS_PROP_DATA_LOCATION), wxT("")) << i;
        stringSetters[i](wxTTS_PROP_VOICE, wxString(wxT("en-rp")));
        EXPECT_EQ(getters[i](wxTTS_PROP_VOICE), wxT("en-rp")) << i;
    }
}
