#include "core/speech/cornerpacing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using News = std::vector<CornerNews>;

// One thing that happens to the pacing, at a time in milliseconds.
struct Event
{
    enum Kind { Change, Speak, Settle, Due } kind;
    std::int64_t at = 0;
    CornerNews change {}; // for Change
    News told {}; // what Speak, Settle or Due tells
    std::int64_t wait = -1; // the wait they ask for
};

Event change(int corner, bool angle, bool place)
{
    return {Event::Change, 0, {corner, angle, place}};
}
Event speak(std::int64_t at, News told = {}, std::int64_t wait = -1)
{
    return {Event::Speak, at, {}, told, wait};
}
Event settle(std::int64_t at, News told = {})
{
    return {Event::Settle, at, {}, told};
}
Event due(std::int64_t at, News told = {})
{
    return {Event::Due, at, {}, told};
}

struct Script
{
    const char *name;
    std::vector<Event> events;
};

class CornerPacingScript : public testing::TestWithParam<Script>
{
};

TEST_P(CornerPacingScript, TellsAtThePaceOfSpeech)
{
    CornerPacing pacing;
    int n = 0;
    for (const Event &e : GetParam().events) {
        ++n;
        if (e.kind == Event::Change) {
            pacing.changed(e.change.corner, e.change.angle, e.change.place);
            continue;
        }
        const CornerPacing::Step step = e.kind == Event::Speak ? pacing.speak(e.at)
            : e.kind == Event::Settle                          ? pacing.settle(e.at)
                                                               : pacing.due(e.at);
        EXPECT_EQ(step.tell, e.told) << "event " << n;
        EXPECT_EQ(step.waitMs, e.wait) << "event " << n;
    }
}

constexpr std::int64_t Gap = CornerPacing::GapMs;

const Script Scripts[] = {
    {"NothingChangedNothingTold", {speak(0), settle(10), due(20)}},
    {"FirstChangeIsToldAtOnce", {change(1, true, false), speak(1000, {{1, true, false}})}},
    {"AngleAndPlaceOfOneCornerGoOutAsOneMessage",
     {change(2, true, false), change(2, false, true), speak(5, {{2, true, true}})}},
    {"SeveralCornersInTheirOrder",
     {change(5, false, true), change(0, true, false),
      speak(0, {{0, true, false}, {5, false, true}})}},
    {"TooSoonWaitsForTheRestOfTheGap",
     {change(1, true, false), speak(100, {{1, true, false}}), change(1, true, true),
      speak(160, {}, Gap - 60), due(100 + Gap, {{1, true, true}})}},
    {"AWaitIsAskedForOnce",
     {change(1, true, false), speak(0, {{1, true, false}}), change(1, true, false),
      speak(50, {}, Gap - 50), change(3, false, true), speak(80), speak(120),
      due(Gap, {{1, true, false}, {3, false, true}})}},
    {"AtTheGapItIsToldAtOnce",
     {change(0, true, false), speak(0, {{0, true, false}}), change(0, true, false),
      speak(Gap, {{0, true, false}})}},
    {"SettleTellsAtOnceWhateverTheGap",
     {change(0, true, false), speak(0, {{0, true, false}}), change(0, false, true),
      speak(10, {}, Gap - 10), settle(20, {{0, false, true}}), due(Gap)}},
    {"SettleStartsANewGap",
     {change(0, true, false), settle(0, {{0, true, false}}), change(0, true, false),
      speak(Gap - 1, {}, 1), due(Gap, {{0, true, false}})}},
    {"AWaitCanBeAskedAgainAfterItRanOut",
     {change(0, true, false), speak(0, {{0, true, false}}), change(0, true, false),
      speak(10, {}, Gap - 10), due(Gap, {{0, true, false}}), change(0, true, false),
      speak(Gap + 10, {}, Gap - 10)}},
    {"ToldIsForgotten",
     {change(4, true, true), speak(0, {{4, true, true}}), settle(Gap), speak(2 * Gap)}},
    {"AChangeOfNeitherIsNoNews", {change(3, false, false), speak(0), settle(0)}},
    {"AClockThatWentBackTellsAtOnce",
     {change(0, true, false), speak(1000, {{0, true, false}}), change(0, true, false),
      speak(10, {{0, true, false}})}},
    {"ANegativeCornerIsIgnored", {change(-1, true, true), speak(0)}},
};

INSTANTIATE_TEST_SUITE_P(Pacing, CornerPacingScript, testing::ValuesIn(Scripts),
                         [](const testing::TestParamInfo<Script> &info) {
                             return std::string(info.param.name);
                         });

// A drag of a pointer that moves every 16 ms for two seconds: at most one message per gap,
// the last state told once the gesture ends, and nothing lost on the way.
TEST(CornerPacing, ADragIsToldInSettledSteps)
{
    CornerPacing pacing;
    std::int64_t pendingDue = -1;
    std::vector<std::int64_t> toldAt;
    auto take = [&](const CornerPacing::Step &step, std::int64_t now) {
        if (!step.tell.empty()) {
            toldAt.push_back(now);
            pendingDue = -1; // the face stops its timer when it tells
        }
        if (step.waitMs >= 0)
            pendingDue = now + step.waitMs;
    };
    std::int64_t now = 0;
    for (; now < 2000; now += 16) {
        if (pendingDue >= 0 && pendingDue <= now) {
            const std::int64_t at = pendingDue;
            pendingDue = -1;
            take(pacing.due(at), at);
        }
        pacing.changed(1, true, true);
        take(pacing.speak(now), now);
    }
    take(pacing.settle(now), now);
    EXPECT_FALSE(pacing.waiting());
    ASSERT_GE(toldAt.size(), 2u);
    EXPECT_EQ(toldAt.back(), now);
    for (size_t i = 1; i + 1 < toldAt.size(); ++i)
        EXPECT_GE(toldAt[i] - toldAt[i - 1], Gap) << i;
    EXPECT_LE(toldAt.size(), size_t(2 + 2000 / Gap));
}

} // namespace
