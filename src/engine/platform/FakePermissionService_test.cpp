/*
 * Checks that a scripted answer changes what the fake permission service reports, and that the
 * desktop service grants without being asked. The parameterised test runs once per answer, with
 * Camera scripted and Storage left at its default for comparison. Two plain tests cover a grant
 * that comes after an unanswered request, and the desktop service.
 */
#include "engine/platform/FakePermissionService.h"

#include <gtest/gtest.h>

#include "engine/platform/DesktopPermissionService.h"

namespace engine {
namespace {

constexpr const char* Camera = "android.permission.CAMERA";
constexpr const char* Storage = "android.permission.WRITE_EXTERNAL_STORAGE";

using Answer = FakePermissionService::RequestAnswer;

struct AnswerCase {
    const char* name;
    Answer answer;
    bool grantedAfter;
    bool rationaleAfter;
    // GoogleTest prints parameters with this operator, so a failure shows the case's name.
    friend std::ostream& operator<<(std::ostream& out, const AnswerCase& c) {
        return out << c.name;
    }
};

class PermissionAnswerTest : public testing::TestWithParam<AnswerCase> {};

TEST_P(PermissionAnswerTest, RequestIsRecordedAndAnsweredAsScripted) {
    FakePermissionService permissions;
    permissions.SetRequestAnswer(Camera, GetParam().answer);
    // Scripting an answer must change nothing until the request is made.
    EXPECT_FALSE(permissions.HasPermission(Camera));
    EXPECT_FALSE(permissions.ShouldShowRequestPermissionRationale(Camera));

    permissions.RequestPermission({Camera, Storage});
    EXPECT_EQ(permissions.HasPermission(Camera), GetParam().grantedAfter);
    EXPECT_EQ(permissions.ShouldShowRequestPermissionRationale(Camera), GetParam().rationaleAfter);
    EXPECT_FALSE(permissions.HasPermission(Storage));  // unscripted: no answer yet
    ASSERT_EQ(permissions.requests().size(), 1u);
    EXPECT_EQ(permissions.requests()[0], (std::vector<std::string>{Camera, Storage}));
    // One check before the request and one after; the rationale queries and the check of Storage
    // do not count.
    EXPECT_EQ(permissions.checkCount(Camera), 2);
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Answers, PermissionAnswerTest,
                         testing::Values(AnswerCase{"Ignore", Answer::Ignore, false, false},
                                         AnswerCase{"Grant", Answer::Grant, true, false},
                                         AnswerCase{"Deny", Answer::Deny, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FakePermissionServiceTest, LaterGrantIsSeenByTheNextCheck) {
    FakePermissionService permissions;
    // Unscripted, so the request stays open; SetGranted() then plays the player's late answer.
    permissions.RequestPermission({Storage});
    EXPECT_FALSE(permissions.HasPermission(Storage));
    permissions.SetGranted(Storage, true);
    EXPECT_TRUE(permissions.HasPermission(Storage));
}

TEST(DesktopPermissionServiceTest, GrantsEverythingWithoutRationale) {
    DesktopPermissionService permissions;
    EXPECT_TRUE(permissions.HasPermission(Camera));
    EXPECT_FALSE(permissions.ShouldShowRequestPermissionRationale(Camera));
    permissions.RequestPermission({Camera});
    // Storage was never requested here, yet it counts as granted.
    EXPECT_TRUE(permissions.HasPermission(Storage));
}

}  // namespace
}  // namespace engine
