#pragma once

// A started layer with one voice, on the fake synthesiser (10 ms a word) or on espeak-ng,
// with every event queued and notifications dispatched only when the test pumps them.

#include "engines/sapi/sapi.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

class SapiVoiceTest : public ::testing::Test
{
protected:
    explicit SapiVoiceTest(SpBackend backend = SpBackend::Fake) : m_backend(backend) {}

    void SetUp() override;
    void TearDown() override;

    // Queued events, oldest first.
    std::vector<SPEVENT> TakeEvents();
    static std::vector<SPEVENTENUM> Ids(const std::vector<SPEVENT>& events);
    static size_t Count(const std::vector<SPEVENT>& events, SPEVENTENUM id);

    SpBackend m_backend;
    SpPtr<ISpVoice> m_voice;
    std::atomic<int> m_posts{0};
};
