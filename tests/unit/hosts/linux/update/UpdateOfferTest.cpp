#include "hosts/linux/update/UpdateOffer.h"

namespace haloric {
namespace {

AppcastItem item(std::string version)
{
    return {.version = std::move(version),
            .displayVersion = {},
            .description = {},
            .page = {},
            .download = {},
            .system = {},
            .channel = {}};
}

TEST(UpdateOffer, the_newest_of_the_newer_versions_is_offered)
{
    EXPECT_EQ(
        UpdateOffer::find({.items = {item("1.1"), item("1.10"), item("1.9")}, .page = {}, .error = {}}, "1.0")->version,
        "1.10");
}

TEST(UpdateOffer, the_installed_version_and_older_ones_are_not_offered)
{
    for (const char* installed : {"2.0", "2.0.0", "2.1"})
        EXPECT_FALSE(
            UpdateOffer::find({.items = {item("1.9"), item("2.0"), item("2.0b3")}, .page = {}, .error = {}}, installed))
            << installed;
    EXPECT_FALSE(UpdateOffer::find({}, "1.0"));
}

TEST(UpdateOffer, versions_for_testers_for_other_systems_and_without_a_number_are_skipped)
{
    Appcast appcast{.items = {item("5"), item("6"), item(""), item("newest"), item("2")}, .page = {}, .error = {}};
    appcast.items[0].channel = "beta";
    appcast.items[1].system = "windows";
    appcast.items[4].system = "linux";
    EXPECT_EQ(UpdateOffer::find(appcast, "1")->version, "2");
}

TEST(UpdateOffer, it_shows_the_display_version)
{
    Appcast appcast{.items = {item("120")}, .page = {}, .error = {}};
    appcast.items[0].displayVersion = "1.2";
    appcast.items[0].description = "<p>New</p>";
    const auto offer = UpdateOffer::find(appcast, "119");
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->version, "1.2");
    EXPECT_EQ(offer->notes, "New");
}

TEST(UpdateOffer, the_page_is_the_first_secure_one)
{
    Appcast appcast{.items = {item("2")}, .page = "https://example.org/all", .error = {}};
    appcast.items[0].page = "http://example.org/2";
    appcast.items[0].download = "https://example.org/2.tar.xz";
    EXPECT_EQ(UpdateOffer::find(appcast, "1")->page, "https://example.org/all");
    appcast.page = "file:///etc/passwd";
    EXPECT_EQ(UpdateOffer::find(appcast, "1")->page, "https://example.org/2.tar.xz");
    appcast.items[0].download.clear();
    EXPECT_EQ(UpdateOffer::find(appcast, "1")->page, "");
}

TEST(UpdateOffer, only_absolute_https_addresses_are_secure_pages)
{
    EXPECT_TRUE(UpdateOffer::isSecurePage("https://example.org"));
    EXPECT_TRUE(UpdateOffer::isSecurePage("https://example.org:8443/a?b=c#d"));
    for (const char* address :
         {"", "example.org", "http://example.org", "https://", "https:///a", "javascript:alert(1)", "file:///bin/sh",
          "https://user:word@example.org", "https://exa mple.org", "-x"})
        EXPECT_FALSE(UpdateOffer::isSecurePage(address)) << address;
}

TEST(AppVersion, newer_versions_compare_as_greater_both_ways)
{
    for (const auto& [older, newer] :
         std::vector<std::pair<std::string, std::string>>{{"1.0", "1.1"},
                                                          {"1.9", "1.10"},
                                                          {"1.0", "1.0.1"},
                                                          {"0.9.9", "1"},
                                                          {"1.0b1", "1.0"},
                                                          {"1.0b1", "1.0b2"},
                                                          {"1.0b9", "1.0b10"},
                                                          {"1.0a3", "1.0b1"},
                                                          {"1.0b1", "1.0.1"},
                                                          {"1.0-rc.1", "1.0"},
                                                          {"1.0-rc.1", "1.0-rc.2"},
                                                          {"1.0-beta", "1.0-beta.1"},
                                                          {"99", "100"},
                                                          {"1.5", "2.0b1"},
                                                          {"1.0.0b1", "1.0"},
                                                          {"20251231", "20260101"},
                                                          {"1.99999999999999999998", "1.99999999999999999999"}}) {
        EXPECT_TRUE(AppVersion::compare(older, newer) < 0) << older << " " << newer;
        EXPECT_TRUE(AppVersion::compare(newer, older) > 0) << older << " " << newer;
    }
}

TEST(AppVersion, spelling_does_not_make_a_version_newer)
{
    for (const auto& [a, b] : std::vector<std::pair<std::string, std::string>>{{"1.0", "1.0"},
                                                                               {"1", "1.0.0"},
                                                                               {"1.02", "1.2"},
                                                                               {"1.0B1", "1.0b1"},
                                                                               {"1.0b1", "1.0-b.1"},
                                                                               {"1.0+7", "1.0"}})
        EXPECT_TRUE(AppVersion::compare(a, b) == 0 && AppVersion::compare(b, a) == 0) << a << " " << b;
}

TEST(AppVersion, a_version_begins_with_a_number)
{
    EXPECT_TRUE(AppVersion::isVersion("1"));
    EXPECT_TRUE(AppVersion::isVersion("2.0b1"));
    EXPECT_FALSE(AppVersion::isVersion(""));
    EXPECT_FALSE(AppVersion::isVersion("latest"));
    EXPECT_FALSE(AppVersion::isVersion(" 1"));
}

} // namespace
} // namespace haloric
