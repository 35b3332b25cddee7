/*
 * Runs a table of links through AppServices::openLink with an opener that only records, and checks
 * for each link the returned verdict, what reached the opener and the single log line. A second
 * test calls LinkPolicy::allows directly for store links, where the verdict also depends on the
 * app identifier. The opener and the table loop share the vector opened, which is emptied before
 * each link so that an entry can only come from the current call.
 */
#include <gtest/gtest.h>

#include "RecordingOpener.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/services/AppServices.hpp"
#include "platform/services/LinkPolicy.hpp"

namespace vt::test {
namespace {

using namespace std::string_literals;

// The link is a std::string, not a char pointer, so that a NUL can be part of it. The flag is both
// the expected return value and the choice of which checks run.
struct LinkCase {
    std::string link;
    bool allowed;
};

// The row with a NUL needs its s suffix: a plain literal would end at the NUL and test a different
// link. The last row is 20 + 3000 = 3020 characters, all of kinds accepted in other rows, so only
// its length can get it refused.
const LinkCase kLinks[] = {
    // Allowed, and passed on exactly as written.
    {"https://play.google.com/store/apps/details?id=com.vortrel.game", true},
    {"https://play.google.com/store/apps/developer?id=Vortrel+Games", true},
    {"https://example.com", true},
    {"https://example.com:8443/a-b_c.d~e/?x=1&y=2,3*4!#frag", true},
    {"HTTPS://Example.COM/Path", true},
    {"https://en.wikipedia.org/wiki/Mission_(film)", true},
    {"https://example.com/%24%28id%29%3B%60x%60", true},  // an encoded payload stays encoded
    {"market://details?id=com.vortrel.game", true},
    // URL characters a shell would read, harmless as the opener's one argument.
    {"https://example.com/a&b", true},
    {"https://example.com/(x)", true},
    {"https://example.com/*", true},
    {"https://example.com/!x", true},
    {"https://example.com/?a=1&b=(2)*3!", true},
    {"https://example.com/%7e%7E", true},
    // Ports: 1 to 65535.
    {"https://example.com:1/", true},
    {"https://example.com:65535/", true},
    {"https://example.com:443", true},
    {"https://example.com:0/", false},
    {"https://example.com:00000/", false},
    {"https://example.com:65536/", false},
    {"https://example.com:99999/", false},
    {"https://example.com:123456/", false},
    // A '%' that escapes nothing.
    {"https://example.com/100%", false},
    {"https://example.com/%4", false},
    {"https://example.com/%zz", false},
    {"https://example.com/%%41", false},
    // Shell payloads inside an https link.
    {"https://example.com/a;b", false},
    {"https://example.com/;rm -rf ~", false},
    {"https://example.com/$(reboot)", false},
    {"https://example.com/${HOME}", false},
    {"https://example.com/`id`", false},
    {"https://example.com/'quoted'", false},
    {"https://example.com/\"quoted\"", false},
    {"https://example.com/\nhttps://evil.example", false},
    {"https://example.com/\r", false},
    {"https://example.com/a b", false},
    {"https://example.com/\t", false},
    {"https://example.com/\\x", false},
    {"https://example.com/|cat", false},
    {"https://example.com/<x>", false},
    {"https://example.com/\0hidden"s, false},
    {"https://exa\xc3\xa9mple.com", false},
    // A leading '-' would read as an option of the opener.
    {"-https://example.com", false},
    {"--help", false},
    {"-e https://example.com", false},
    {" https://example.com", false},
    // Other schemes.
    {"http://example.com", false},
    {"file:///etc/passwd", false},
    {"FILE:///etc/passwd", false},
    {"javascript:alert(1)", false},
    {"intent:#Intent;action=android.settings.SETTINGS;end", false},
    {"intent://scan/#Intent;scheme=zxing;package=com.google.zxing.client.android;end", false},
    {"mailto:someone@example.com", false},
    {"data:text/html,<script>", false},
    {"market://details?id=com.other.game", false},
    {"market://details?id=com.vortrel.game&referrer=x", false},
    {"market://details?id=com.vortrel.gam", false},
    {"market://search?q=vortrel", false},
    // Not a link to a host.
    {"", false},
    {"https://", false},
    {"https:///path", false},
    {"https://-rf.example.com", false},
    {"https://good.example@evil.example/", false},
    {"https://example.com:/", false},
    {"https://example.com:80a/", false},
    {"https://example.com/" + std::string(3000, 'a'), false},
};

TEST(LinkPolicy, unsafeLinksAreRefusedBeforeAnythingStartsAndSafeOnesPassUnchanged) {
    World world;
    // The opener keeps a reference to this vector, which is how the test sees the opened links
    // after the opener itself has moved into AppServices.
    std::vector<std::string> opened;
    BuildSettings build;
    // The market rows of the table depend on this value, so change them together. They expect an
    // exact match: an id one letter short is refused, and so is the right id followed by
    // &referrer=x.
    build.appIdentifier = "com.vortrel.game";
    AppServices& app = world.addService(
        std::make_unique<AppServices>(world, build, std::make_unique<RecordingOpener>(opened)));
    for (const LinkCase& c : kLinks) {
        SCOPED_TRACE(LinkPolicy::printable(c.link));
        opened.clear();
        // A new capture for each link, so the count of one below covers this call alone.
        LogCapture log;
        EXPECT_EQ(app.openLink(c.link), c.allowed);
        // Fatal on purpose, because the checks below index the first line.
        ASSERT_EQ(log.lines().size(), 1u);
        if (c.allowed) {
            EXPECT_EQ(opened, std::vector<std::string>{c.link});  // one argument, byte for byte
            EXPECT_EQ(log.lines()[0], "Application.OpenURL: " + c.link);
        } else {
            EXPECT_TRUE(opened.empty());
            // Searching backwards from position 0 can only match at the very start, so this is a
            // prefix test that leaves the reason in the parentheses open.
            EXPECT_EQ(log.lines()[0].rfind("Application.OpenURL refused (", 0), 0u) << log.lines()[0];
            EXPECT_EQ(log.lines()[0].find('\n'), std::string::npos);  // still one line
        }
    }
}

TEST(LinkPolicy, storeLinksNeedAnAppIdentifier) {
    // Link and identifier agree here, so a bare comparison would let this through; an empty
    // identifier has to be refused by itself.
    EXPECT_FALSE(LinkPolicy::allows("market://details?id=", ""));
    // Again the two agree, and the ';' in the identifier is what must cause the refusal.
    EXPECT_FALSE(LinkPolicy::allows("market://details?id=x;y", "x;y"));
    EXPECT_TRUE(LinkPolicy::allows("market://details?id=com.a_b.c9", "com.a_b.c9"));
    World world;
    BuildSettings build;
    build.appIdentifier = "com.vortrel.game";
    AppServices app(world, build);
    // Ties both ends together: the store link that the app builds for itself has to pass the
    // policy.
    EXPECT_TRUE(LinkPolicy::allows(app.appDetailsLink(), app.appIdentifier()));
}

}  // namespace
}  // namespace vt::test
