// The Script API's web requests from Lua, against a real server on 127.0.0.1: attempts and
// pauses, one callback per call, time limits, bodies, forms, images and the host's end.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>

#include "WebFixture.h"
#include "WebServer.h"
#include "../engine_asset/AssetFixture.h"
#include "engine/graphics/Texture.h"
#include "scriptapi/LuaHelperWeb.h"

using kelp::test::WebServer;

namespace {

class WebApiTest : public WebFixture {
protected:
    void SetUp() override {
        WebFixture::SetUp();
        // "/flaky/N/...": fails (500) the first N requests of its path, then answers; N < 0 always fails.
        server.http().Get(R"(/flaky/(-?\d+)/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            int failures = std::stoi(req.matches[1]);
            int n = 0;
            {
                std::lock_guard lock(countsMutex);
                n = ++counts[req.path];
            }
            bool fail = failures < 0 || n <= failures;
            res.status = fail ? 500 : 200;
            res.set_content((fail ? "failure " : "answer ") + std::to_string(n), "text/plain");
        });
        server.http().Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 500 && !stopping; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("late", "text/plain");
        });
        server.http().Get("/png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kelp::test::pngOf(4, 3, {10, 20, 30, 255}), "image/png");
        });
        server.http().Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("not an image", "text/plain");
        });
        server.http().Get("/bom", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string("\xEF\xBB\xBFhi\0there", 11), "text/plain");
        });
        server.http().Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            std::string echo = req.get_header_value("Content-Type") + "|" + req.body;
            for (const auto& [name, file] : req.files) echo += name + ":" + file.filename + ":" + file.content_type + ":" + file.content;
            res.set_content(echo, "text/plain");
        });
        server.start();
        host->Global().set("base", server.url(""));
    }
    void TearDown() override {
        stopping = true;
        server.stop();
        WebFixture::TearDown();
    }

    // Runs frames until `n` results came, but none while a transfer is in flight, so that game
    // time passes only in the pauses; returns the game time of each attempt's send.
    std::vector<double> pumpResults(int n) {
        std::vector<double> sent;
        if (kelp::WebRequest::runningCount() > 0) sent.push_back(kelp::Time::time());
        for (int i = 0; i < 20000 && resultCount() < n; ++i) {
            kelp::WebRequest::PollAll();
            if (kelp::WebRequest::runningCount() > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            double now = kelp::Time::time();
            kelp::test::frames(1);
            if (kelp::WebRequest::runningCount() > 0) sent.push_back(now);
        }
        return sent;
    }

    WebServer server;
    std::mutex countsMutex;
    std::map<std::string, int> counts;  // requests per path, written by the server's threads
    std::atomic<bool> stopping{false};
};

struct RetryCase {
    const char* name;
    int failures;      // of the server before it answers; -1: always
    int requestCount;
    int attempts;      // expected
    bool error;
    const char* body;
};

TEST_F(WebApiTest, AttemptsPausesAndTheOneCallback) {
    const RetryCase cases[] = {
        {"fails twice then answers", 2, 3, 3, false, "answer 3"},
        {"always fails", -1, 3, 3, true, "failure 3"},
        {"count 0 makes one attempt", -1, 0, 1, true, "failure 1"},
        {"count 1 makes one attempt", -1, 1, 1, true, "failure 1"},
        {"first success, no pause", 0, 3, 1, false, "answer 1"},
    };
    const double interval = 0.3;
    for (const RetryCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = "/flaky/" + std::to_string(c.failures) + "/" + std::to_string(&c - cases);
        ASSERT_EQ(lua("clear() LuaHelper.WWWGetText(base .. '" + path + "', record, 5, " + std::to_string(interval) +
                      ", " + std::to_string(c.requestCount) + ")"),
                  "");
        std::vector<double> sent = pumpResults(1);
        // Nothing more comes: no further attempt, no second callback.
        frames(static_cast<int>(2 * interval / kStep));
        ASSERT_EQ(resultCount(), 1);
        EXPECT_EQ(server.hits(path), c.attempts);
        ASSERT_EQ(static_cast<int>(sent.size()), c.attempts);
        for (size_t i = 1; i < sent.size(); ++i) {
            EXPECT_GE(sent[i] - sent[i - 1], interval) << "attempt " << i + 1;
            EXPECT_LE(sent[i] - sent[i - 1], interval + 3 * kStep) << "attempt " << i + 1;
        }
        EXPECT_EQ(lua("r = results[1]"), "");
        EXPECT_EQ(lua("assert(results[1].data == '" + std::string(c.body) + "', results[1].data)"), "");
        if (c.error) EXPECT_EQ(lua("assert(results[1].err == 'HTTP/1.1 500 Internal Server Error', results[1].err)"), "");
        else EXPECT_EQ(lua("assert(results[1].err == nil)"), "");
    }
    EXPECT_TRUE(errors().empty());
}

TEST_F(WebApiTest, GetUrlSpriteWaitsAtLeastOneSecondAndDownloadImageTheIntervalGiven) {
    struct Case {
        const char* call;
        const char* path;
        double minGap, maxGap;
    } cases[] = {
        {"LuaHelper.GetUrlSprite(base .. '/flaky/-1/a', record, 5, 0.2, 2)", "/flaky/-1/a", 1.0, 1.0 + 3 * kStep},
        {"LuaHelper.StartTask(LuaHelper.DownloadImage(base .. '/flaky/-1/b', record, 5, 0.2, 2))", "/flaky/-1/b", 0.2, 0.2 + 3 * kStep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        ASSERT_EQ(lua(std::string("clear() ") + c.call), "");
        std::vector<double> sent = pumpResults(1);
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_GE(sent[1] - sent[0], c.minGap);
        EXPECT_LE(sent[1] - sent[0], c.maxGap);
        EXPECT_EQ(lua("assert(results[1].err == 'HTTP/1.1 500 Internal Server Error' and results[1].data == nil)"), "");
    }
}

TEST_F(WebApiTest, ImagesBecomeSpritesOverTheWholeTexture) {
    ASSERT_EQ(lua("clear() LuaHelper.GetUrlSprite(base .. '/png', record, 5, 0, 1)"
                  " LuaHelper.GetUrlSprite(base .. '/text', record, 5, 0, 1)"),
              "");
    pumpUntil([&] { return resultCount() >= 2; });
    ASSERT_EQ(resultCount(), 2);
    // Results may come in either order.
    ASSERT_EQ(lua("for _, r in ipairs(results) do if r.err then bad = r else good = r end end"
                  " assert(good and good.data ~= nil, 'a sprite') assert(bad and bad.data == nil, 'no sprite')"
                  " sprite = good.data badErr = bad.err"),
              "");
    auto* sprite = kelp::as<kelp::Sprite>(env("sprite").object());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->rect().width, 4);
    EXPECT_EQ(sprite->rect().height, 3);
    EXPECT_EQ(sprite->rect().x, 0);
    EXPECT_EQ(sprite->pivot().x, 0);
    EXPECT_EQ(sprite->pivot().y, 0);
    EXPECT_EQ(sprite->pixelsPerUnit(), 100.f);
    EXPECT_EQ(sprite->texture()->pixel(0, 0), (kelp::Color32{10, 20, 30, 255}));
    EXPECT_NE(env<std::string>("badErr").find("not an image"), std::string::npos);
}

TEST_F(WebApiTest, BytesTextAndForms) {
    ASSERT_EQ(lua(R"(
        LuaHelper.WWWGetText(base .. '/bom', function(e, d) text = d end, 5, 0, 1)
        LuaHelper.WWWGetByte(base .. '/bom', function(e, d) bytes = d end, 5, 0, 1)
        local form = LuaHelper.GetWWWForm()
        form:AddField('name', 'a b')
        form:AddField('n', 7)
        LuaHelper.WWWPostText(base .. '/echo', form, function(e, d) posted = d end, 5, 0, 1)
        local files = LuaHelper.GetWWWForm()
        files:AddBinaryData('file', 'x\0y', 'f.bin', 'application/x-test')
        LuaHelper.StartTask(LuaHelper.PostRequest(base .. '/echo', files, function(e, d) multipart = d end, 5, 0, 1, false))
        LuaHelper.WWWPostByte(base .. '/echo', nil, function(e, d) empty = d end, 5, 0, 1))"),
              "");
    pumpUntil([&] { return lua("assert(text and bytes and posted and multipart and empty)").empty(); });
    EXPECT_EQ(lua("assert(text == 'hi\\0there', 'text drops the byte order mark')"), "");
    EXPECT_EQ(lua("assert(bytes == '\\xEF\\xBB\\xBFhi\\0there', 'bytes stay as they came')"), "");
    EXPECT_EQ(lua("assert(posted == 'application/x-www-form-urlencoded|name=a+b&n=7', posted)"), "");
    EXPECT_EQ(lua("assert(multipart:find('multipart/form-data; boundary=', 1, true) == 1, multipart)"
                  " assert(multipart:find('|file:f.bin:application/x-test:x\\0y', 1, true), multipart)"),
              "");
    EXPECT_EQ(lua("assert(empty == 'application/x-www-form-urlencoded|', empty)"), "");
}

TEST_F(WebApiTest, ATaskStartsOnceAndAMissingCallbackFailsAtDelivery) {
    ASSERT_EQ(lua("task = LuaHelper.GetRequest(base .. '/flaky/0/once', nil, 5, 0, 1) assert(not task.started)"
                  " LuaHelper.StartTask(task) assert(task.started)"),
              "");
    EXPECT_NE(lua("LuaHelper.StartTask(task)").find("started already"), std::string::npos);
    EXPECT_TRUE(errors().empty()) << "no error before the result is delivered";
    pumpUntil([&] { return !errors().empty(); });
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].text.find("GetRequest: no complete callback was given for " + server.url("/flaky/0/once")),
              std::string::npos)
        << errors()[0].text;
}

TEST_F(WebApiTest, AServerThatNeverAnswersEndsAtTheTimeLimit) {
    auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(lua("clear() LuaHelper.WWWGetText(base .. '/hang', record, 1, 0, 1)"), "");
    pumpUntil([&] { return resultCount() >= 1; });
    ASSERT_EQ(resultCount(), 1);
    EXPECT_EQ(lua("assert(results[1].err:find('timed out'), results[1].err)"), "");
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.9);
}

TEST_F(WebApiTest, TheHostDestroyedWhileRequestsRunCallsNothingBack) {
    int calls = 0;
    for (int i = 0; i < 3; ++i)
        LuaHelperWeb::WWWGetText(server.url("/hang"), [&](auto&&...) { ++calls; }, 0, 0, 1);
    frames(2);
    EXPECT_EQ(kelp::WebRequest::runningCount(), 3u);
    host->OnStopAndDestroy();
    frames(1);
    EXPECT_EQ(kelp::WebRequest::runningCount(), 0u) << "the transfers are aborted with their tasks";
    for (int i = 0; i < 20; ++i) {
        kelp::WebRequest::PollAll();
        frames(1);
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(WebApiTest, WhiteSpaceErrorTextStillDeliversASpriteOnTheLastAttempt) {
    std::string png = kelp::test::pngOf(2, 2, {1, 2, 3, 255});
    int made = 0;
    auto source = [&](const std::string& url) {
        ++made;
        return kelp::WebRequest::Completed(url, " \t", {png.begin(), png.end()}, true);
    };
    struct Case {
        int requestCount, attempts;
    } cases[] = {{1, 1}, {2, 2}};
    for (const Case& c : cases) {
        made = 0;
        std::vector<std::pair<std::optional<std::string>, kelp::Ref<kelp::Sprite>>> got;
        host->StartTask(LuaHelperWeb::DownloadImageFrom(
            source, "stand-in", [&](const std::optional<std::string>& e, kelp::Sprite* s) { got.emplace_back(e, s); }, 5, 0.1f,
            c.requestCount));
        frames(20);
        EXPECT_EQ(made, c.attempts) << "white space on an earlier attempt is an error that retries";
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].first, std::optional<std::string>(" \t"));
        ASSERT_TRUE(got[0].second);
        EXPECT_EQ(got[0].second->rect().width, 2);
    }
}

} // namespace
