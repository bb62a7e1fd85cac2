/*
 * Checks the page selector by playing it a script of list replies and player choices, then
 * comparing the row of buttons it shows and the pages it asked for. A reply goes in through Setup
 * and only moves the mark; a choice goes in through ChoosePage or a button and comes out once
 * through pageChosen. The table covers the shape of the row, and a separate test presses the
 * controls that a view would find by name.
 */
#include "screens/lists/Pagination.h"
#include "engine/runtime/App.h"
#include "engine/ui/UiRoot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Pellucor;

namespace {

/// One thing that happens to a selector: a list reply (`setup` with `total` pages showing `page`) or
/// the player choosing `page`.
struct Step
{
    enum Kind
    {
        Setup,
        Choose
    } kind;
    int page;
    int total = 0;
};

struct Case
{
    const char* name;
    // The most entries the row may hold, with ellipses counted as entries.
    int buttons;
    std::vector<Step> steps;
    /// The row after the last step, the marked button in brackets; empty when none is shown.
    std::string row;
    /// The pages requested over all steps, in order.
    std::vector<int> requests;
    // False for the cases with nothing to page through: a single page, or a reply that counts 0
    // pages.
    bool panelShown = true;
};

// Takes the count first and the page second, as Setup does, whereas Step stores the page before
// the count.
Step Reply(int total, int page)
{
    return {Step::Setup, page, total};
}
Step Pick(int page)
{
    return {Step::Choose, page};
}

class PageSelector : public ::testing::TestWithParam<Case>
{};

TEST_P(PageSelector, MarksTheCurrentPageAndRequestsEachChoiceOnce)
{
    const Case& c = GetParam();
    App app;
    app.AddService(std::make_unique<UiRoot>(app));
    Pagination selector(app, PaginationFor::Inbox, "test.pages", c.buttons);
    std::vector<int> requested;
    // Connected before the first step, so a request set off by a mere reply would be recorded as
    // well.
    selector.pageChosen.Connect([&](int page) { requested.push_back(page); });
    for (const Step& step : c.steps) {
        if (step.kind == Step::Setup)
            selector.Setup(step.total, step.page);
        else
            selector.ChoosePage(step.page);
    }
    EXPECT_EQ(selector.Describe(), c.row);
    EXPECT_EQ(requested, c.requests);
    EXPECT_EQ(selector.pageButtonPanel.Shown(), c.panelShown);
    // What the view draws is the same row.
    std::string drawn;
    // Rebuilds the row from the list that the view reads, in the notation of Describe, so the text
    // and the drawn buttons cannot drift apart unnoticed. An ellipsis is a row of its own.
    for (int r = 0; r < selector.pageList.Count(); ++r) {
        const QVariantMap row = selector.pageList.Row(r);
        const std::string label = row.value("label").toString().toStdString();
        drawn += (r ? " " : "") + (row.value("selected").toBool() ? "[" + label + "]" : label);
    }
    EXPECT_EQ(drawn, c.row);
}

// With 7 buttons and 20 pages the row has three shapes. Pages 1 to 4 keep the start, 1 2 3 4 5 ...
// 20; page 5 moves to the middle shape, 1 ... 4 5 6 ... 20; page 17 already gives the end, 1 ...
// 16 17 18 19 20. Five pages fit without an ellipsis. Each case name must be unique and made of
// letters and digits, because the last argument turns it into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Rows, PageSelector,
    ::testing::Values(
        Case{"TwentyPagesStart", 7, {Reply(20, 1)}, "[1] 2 3 4 5 ... 20", {}},
        Case{"FiveFromFour", 7, {Reply(20, 4), Pick(5)}, "1 ... 4 [5] 6 ... 20", {5}},
        Case{"SeventeenFromSixteen", 7, {Reply(20, 16), Pick(17)}, "1 ... 16 [17] 18 19 20", {17}},
        Case{"LastPage", 7, {Reply(20, 1), Pick(20)}, "1 ... 16 17 18 19 [20]", {20}},
        Case{"FourFromOneStaysAtTheStart", 7, {Reply(20, 1), Pick(4)}, "1 2 3 [4] 5 ... 20", {4}},
        Case{"BackFromTheEndToTheMiddle", 7, {Reply(20, 20), Pick(10)}, "1 ... 9 [10] 11 ... 20", {10}},
        Case{"AReplyForALatePageMarksIt", 7, {Reply(20, 1), Reply(20, 17)}, "1 ... 16 [17] 18 19 20", {}},
        Case{"AReplyForAMiddlePageMarksIt", 7, {Reply(20, 1), Reply(20, 9)}, "1 ... 8 [9] 10 ... 20", {}},
        Case{"TheReplyToAChoiceRequestsNothingMore",
             7,
             {Reply(20, 1), Pick(5), Reply(20, 5)},
             "1 ... 4 [5] 6 ... 20",
             {5}},
        Case{"ChoosingTheShownPageAgainRequestsNothing",
             7,
             {Reply(20, 1), Pick(5), Pick(5)},
             "1 ... 4 [5] 6 ... 20",
             {5}},
        Case{"PagesOutOfRangeAreNotChosen",
             7,
             {Reply(20, 3), Pick(0), Pick(21), Pick(-4)},
             "1 2 [3] 4 5 ... 20",
             {}},
        Case{"FivePagesWithSevenButtons", 7, {Reply(5, 1), Pick(3)}, "1 2 [3] 4 5", {3}},
        Case{"OnePageHidesTheSelector", 7, {Reply(1, 1)}, "[1]", {}, false},
        Case{"AReplyWithoutMetaHidesItAndKeepsTheRow",
             7,
             {Reply(20, 4), Reply(0, 0)},
             "1 2 3 [4] 5 ... 20",
             {},
             false},
        Case{"APageBeyondTheCountIsHeldToTheLast", 7, {Reply(8, 99)}, "1 ... 4 5 6 7 [8]", {}},
        Case{"EightButtons", 8, {Reply(30, 1), Pick(12)}, "1 ... 11 [12] 13 14 ... 30", {12}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(PageSelectorView, APressedButtonChoosesItsPageAndTheEllipsisDoesNothing)
{
    App app;
    auto& root = app.AddService(std::make_unique<UiRoot>(app));
    Pagination selector(app, PaginationFor::Referral_History, "test.pages");
    std::vector<int> requested;
    selector.pageChosen.Connect([&](int page) { requested.push_back(page); });
    selector.Setup(20, 1);
    // The selector registers its list under the name it was given, and the lookup must return that
    // very object and not a copy.
    auto* list = root.FindAs<UiList>("test.pages");
    ASSERT_EQ(list, &selector.pageList);
    list->Activate(5, "select"); // the ellipsis
    // Index 4 means different pages in turn. In 1 2 3 4 5 ... 20 it is page 5; choosing that
    // redraws the row as 1 ... 4 5 6 ... 20, where the same index is page 6.
    list->Activate(4, "select"); // page 5
    list->Activate(4, "select"); // now page 6, in the window
    EXPECT_EQ(requested, (std::vector<int>{5, 6}));
    EXPECT_EQ(selector.Describe(), "1 ... 5 [6] 7 ... 20");

    // From page 6 the last button asks for 20. Next is then disabled and its click adds nothing,
    // previous gives 19, and first gives 1, which makes 20, 19, 1 after the earlier 5 and 6.
    root.FindAs<UiButton>("test.pages.last")->Click();
    EXPECT_FALSE(selector.nextButton.Interactable());
    root.FindAs<UiButton>("test.pages.next")->Click();
    root.FindAs<UiButton>("test.pages.prev")->Click();
    root.FindAs<UiButton>("test.pages.first")->Click();
    EXPECT_EQ(requested, (std::vector<int>{5, 6, 20, 19, 1}));
    EXPECT_FALSE(selector.prevButton.Interactable());
}

} // namespace
