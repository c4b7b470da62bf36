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

TEST(UpdateOffer, the_installed_version_and_older_ones_are_not)
{
    for (const char* installed : {"2.0", "2.0.0", "2.1"})
        EXPECT_FALSE(
            UpdateOffer::find({.items = {item("1.9"), item("2.0"), item("2.0b3")}, .page = {}, .error = {}}, installed))
            << installed;
    EXPECT_FALSE(UpdateOffer::find({}, "1.0"));
}

TEST(UpdateOffer, versions_for_testers_for_other_systems_and_nameless_ones_are_passed_over)
{
    Appcast appcast{.items = {item("5"), item("6"), item(""), item("newest"), item("2")}, .page = {}, .error = {}};
    appcast.items[0].channel = "beta";
    appcast.items[1].system = "windows";
    appcast.items[4].system = "linux";
    EXPECT_EQ(UpdateOffer::find(appcast, "1")->version, "2");
}

TEST(UpdateOffer, it_shows_the_version_that_people_know)
{
    Appcast appcast{.items = {item("120")}, .page = {}, .error = {}};
    appcast.items[0].displayVersion = "1.2";
    appcast.items[0].description = "<p>New</p>";
    const auto offer = UpdateOffer::find(appcast, "119");
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->version, "1.2");
    EXPECT_EQ(offer->notes, "New");
}

TEST(UpdateOffer, the_page_is_the_first_that_is_secure)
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

TEST(UpdateOffer, only_whole_https_addresses_are_secure_pages)
{
    EXPECT_TRUE(UpdateOffer::isSecurePage("https://example.org"));
    EXPECT_TRUE(UpdateOffer::isSecurePage("https://example.org:8443/a?b=c#d"));
    for (const char* address :
         {"", "example.org", "http://example.org", "https://", "https:///a", "javascript:alert(1)", "file:///bin/sh",
          "https://user:word@example.org", "https://exa mple.org", "-x"})
        EXPECT_FALSE(UpdateOffer::isSecurePage(address)) << address;
}

} // namespace
} // namespace haloric
