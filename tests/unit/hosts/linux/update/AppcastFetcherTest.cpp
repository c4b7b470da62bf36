// Downloads from a server in this process; all traffic stays on this machine.
#include "hosts/linux/update/AppcastFetcher.h"

#include "support/LoopbackServer.h"
#include "unit/hosts/linux/update/QtTestLoop.h"

#include <optional>

namespace haloric {
namespace {

struct AppcastFetcherTest : testing::Test {
    QtTestLoop loop;
    AppcastFetcher::Limits limits;

    AppcastDownload fetch(const std::string& address)
    {
        AppcastFetcher fetcher(limits);
        std::optional<AppcastDownload> result;
        const auto subscription = fetcher.fetch(address, [&](const AppcastDownload& download) { result = download; });
        EXPECT_FALSE(result) << "called before fetch() returned";
        EXPECT_TRUE(loop.waitUntil([&] { return result.has_value(); })) << address;
        return result.value_or(AppcastDownload());
    }
};

TEST_F(AppcastFetcherTest, a_feed_arrives_unchanged)
{
    const std::string body("<rss>\0\xff</rss>", 13);
    const LoopbackServer server([&](const std::string&) { return LoopbackServer::feed(body); });
    const auto download = fetch(server.address("/feed.xml"));
    EXPECT_EQ(download.error, "");
    EXPECT_EQ(download.bytes, body);
    ASSERT_EQ(server.requests().size(), 1U);
    EXPECT_TRUE(server.requests()[0].starts_with("GET /feed.xml "));
    EXPECT_EQ(server.requests()[0].find("Cookie"), std::string::npos);
}

TEST_F(AppcastFetcherTest, redirections_are_followed_up_to_a_limit_and_not_cached)
{
    const auto reply = [](const std::string& path) {
        const int left = std::stoi(path.substr(1));
        return left == 0 ? LoopbackServer::feed("here")
                         : LoopbackServer::reply(
                               "302 Found", "Set-Cookie: a=b\r\nLocation: /" + std::to_string(left - 1) + "\r\n", "");
    };
    const LoopbackServer server(reply);
    EXPECT_EQ(fetch(server.address("/5")).bytes, "here");
    for (const std::string& request : server.requests())
        EXPECT_EQ(request.find("Cookie:"), std::string::npos) << request;
    EXPECT_EQ(fetch(server.address("/6")).error, "The update feed is redirected too often.");
    EXPECT_EQ(server.requests().size(), 6U + 6U) << testing::PrintToString(server.requests());
}

TEST_F(AppcastFetcherTest, an_address_neither_secure_nor_local_is_refused)
{
    const std::string words = "The address of the update feed is not a secure one (https).";
    for (const char* address :
         {"", "feed.xml", "http://192.0.2.1/feed", "http://localhost.example.org/", "ftp://localhost/",
          "file:///etc/passwd", "data:text/plain,x", "https://user:word@localhost/"})
        EXPECT_EQ(fetch(address).error, words) << address;
}

TEST_F(AppcastFetcherTest, a_redirection_to_an_insecure_address_is_refused)
{
    for (const char* target : {"http://192.0.2.1/feed", "file:///etc/passwd", "javascript:1"}) {
        const LoopbackServer server([&](const std::string&) { return LoopbackServer::redirection(target); });
        const auto download = fetch(server.address());
        EXPECT_NE(download.error, "") << target;
        EXPECT_EQ(download.bytes, "") << target;
        EXPECT_EQ(server.requests().size(), 1U);
    }
}

TEST_F(AppcastFetcherTest, too_large_a_feed_is_aborted)
{
    limits.size = 10'000;
    std::string body(10'000, 'x');
    const LoopbackServer server([&](const std::string&) { return LoopbackServer::feed(body); });
    EXPECT_EQ(fetch(server.address()).bytes, body);
    body.assign(5'000'000, 'x');
    const auto download = fetch(server.address());
    EXPECT_EQ(download.error, "The update feed is too large.");
    EXPECT_EQ(download.bytes, "");
}

TEST_F(AppcastFetcherTest, an_endless_reply_is_aborted_in_time)
{
    limits.time = std::chrono::milliseconds(100);
    for (const std::string& beginning : {std::string(), std::string("HTTP/1.1 200 OK\r\n"),
                                         LoopbackServer::reply("200 OK", "Content-Length: 9\r\n", "half")}) {
        LoopbackServer server([&](const std::string&) { return beginning; });
        server.setEnding(LoopbackServer::Ending::never);
        EXPECT_EQ(fetch(server.address()).error, "The update feed did not arrive in time.") << beginning;
    }
}

TEST_F(AppcastFetcherTest, a_body_that_ends_too_early_is_an_error)
{
    LoopbackServer server(
        [](const std::string&) { return LoopbackServer::reply("200 OK", "Content-Length: 100\r\n", "half"); });
    server.setEnding(LoopbackServer::Ending::atOnce);
    EXPECT_NE(fetch(server.address()).error, "");
}

TEST_F(AppcastFetcherTest, compressed_bytes_are_not_decompressed)
{
    const LoopbackServer server(
        [](const std::string&) { return LoopbackServer::reply("200 OK", "Content-Encoding: gzip\r\n", "not really"); });
    EXPECT_EQ(fetch(server.address()).bytes, "not really");
    EXPECT_NE(server.requests().at(0).find("Accept-Encoding: identity"), std::string::npos);
}

TEST_F(AppcastFetcherTest, other_status_codes_are_errors)
{
    for (const char* status : {"404 Not Found", "500 Oops", "204 No Content", "401 Unauthorized"}) {
        const LoopbackServer server([&](const std::string&) { return LoopbackServer::reply(status, "", ""); });
        EXPECT_NE(fetch(server.address()).error, "") << status;
    }
}

TEST_F(AppcastFetcherTest, a_refused_connection_is_an_error)
{
    std::string address;
    {
        const LoopbackServer server([](const std::string&) { return std::string(); });
        address = server.address();
    }
    EXPECT_THAT(fetch(address).error, testing::StartsWith("The update feed cannot be reached: "));
}

TEST_F(AppcastFetcherTest, nothing_is_reported_once_the_handle_is_gone)
{
    LoopbackServer server([](const std::string&) { return LoopbackServer::feed("late"); });
    AppcastFetcher fetcher(limits);
    bool isReported = false;
    auto dropped = fetcher.fetch(server.address(), [&](const AppcastDownload&) { isReported = true; });
    bool arrived = false;
    const auto other = fetcher.fetch(server.address(), [&](const AppcastDownload&) { arrived = true; });
    dropped.reset();
    EXPECT_TRUE(loop.waitUntil([&] { return arrived; }));
    EXPECT_FALSE(isReported);
}

} // namespace
} // namespace haloric
