// The video site is recognised by its address over http and https, case ignored: anywhere in a
// video page, followed by "/" in an embed text, followed by "/watch" in a video page's address.
#include "book/ServiceAddresses.h"

#include <gtest/gtest.h>

namespace {

TEST(VideoSite, IsNamedByItsAddressOverEitherScheme) {
    const struct {
        const char* text;
        const char* after;
        bool names;
    } cases[] = {
        {R"(<iframe src="https://www.youtube.com/embed/x"></iframe>)", "/", true},
        {R"(<iframe src="http://www.youtube.com/embed/x"></iframe>)", "/", true},
        {R"(<IFRAME SRC="HTTPS://WWW.YOUTUBE.COM/EMBED/X">)", "/", true},
        {"see https://www.youtube.com", "", true},
        {"see https://www.youtube.com", "/", false},
        // Without a scheme, or another host, it is not the site.
        {R"(<iframe src="//www.youtube.com/embed/x">)", "/", false},
        {"www.youtube.com/embed/x", "", false},
        {"https://www.youtube.com.example.org/x", "/", false},
        {"https://m.youtube.com/watch?v=x", "", false},
        // A video's page rather than its embed.
        {"https://www.youtube.com/watch?v=abc", "/watch", true},
        {"HTTP://WWW.YOUTUBE.COM/WATCH?V=ABC", "/watch", true},
        {R"(<iframe src="https://www.youtube.com/embed/abc">)", "/watch", false},
        {"", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(book::namesVideoSite(c.text, c.after), c.names) << c.text << " " << c.after;
    }
}

TEST(VideoSite, FollowsTheSetting) {
    const std::string kept = book::VideoSiteAddress;
    book::VideoSiteAddress = "http://videos.example.org";
    EXPECT_TRUE(book::namesVideoSite("https://videos.example.org/embed/1", "/"));
    EXPECT_FALSE(book::namesVideoSite("https://www.youtube.com/embed/1", "/"));
    book::VideoSiteAddress = "";
    EXPECT_FALSE(book::namesVideoSite("http:///", ""));
    book::VideoSiteAddress = kept;
}

} // namespace
