#pragma once

#include "ViewHarness.h"

#include "support/MatchPeers.h"

#include <gtest/gtest.h>

#include <QSize>
#include <QString>

#include <cstdint>

namespace Pellucor::Testing {

/// A match of two phones on a server, on virtual time, with one QML stage of a phone in a real
/// window. Every QML warning fails the test.
class MatchStage : public ::testing::Test
{
protected:
    explicit MatchStage(std::uint64_t seed) : peers(seed) {}

    void SetUp() override;
    void TearDown() override;

    /// Joins both phones (with these player sessions) and runs until every peer has its match going.
    void StartMatch(const std::string& aliceSession = {}, const std::string& bobSession = {});
    /// Runs the match and the window together for `seconds` of virtual time.
    void Play(double seconds);
    QQuickItem* Find(const char* name) const;
    /// Renders at `size`, saves the picture as `<prefix>-<name>-WxH.png` and fails on any clipped text.
    void Shoot(const QString& prefix, const QString& name, QSize size = {1280, 720});

    MatchPeers peers;
    App* alice = nullptr;
    App* bob = nullptr;
    WindowStage view;
};

} // namespace Pellucor::Testing
