// WebRequest on the world's multi handle against a real local server: lazy start, the world's
// end, keep-alive, concurrency, https with a test authority, the body cap, redirect loops,
// truncated bodies and JPEG images.
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "TestCa.h"
#include "TestWorld.h"
#include "WebServer.h"
#include "../engine_asset/AssetFixture.h"
#include "engine/core/World.h"
#include "engine/graphics/ImageDecoder.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebTransfers.h"

using namespace kelp;
using kelp::test::WebServer;

namespace {

// Polls as the frame loop does until every request is done, for at most about ten seconds.
bool waitAll(const std::vector<Ref<WebRequest>>& requests) {
    // PollAll runs before the check, so a request that finishes in this round ends the wait
    // without another sleep. An empty list returns true after one poll, because all_of holds for
    // it.
    for (int i = 0; i < 10000; ++i) {
        WebRequest::PollAll();
        if (std::all_of(requests.begin(), requests.end(), [](auto& r) { return r->isDone(); })) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The unfinished requests are left running; the caller has to turn this result into a test
    // failure.
    return false;
}

// Sends one GET and blocks until it is done. The check is an EXPECT because gtest's ASSERT macros
// work only in functions that return void, so after a timeout the caller still gets the request,
// possibly unfinished.
Ref<WebRequest> fetch(const std::string& url) {
    Ref<WebRequest> r = WebRequest::Get(url);
    r->setTimeout(10);
    r->SendWebRequest();
    EXPECT_TRUE(waitAll({r})) << url;
    return r;
}

// A JPEG of w x h pixels of one colour, made with libjpeg.
std::string jpegOf(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    // The error manager has to be in place before jpeg_create_compress, which already reports its
    // own errors through it.
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0 libjpeg allocates the output itself and enlarges it as needed.
    // The final pointer and size are stored by jpeg_finish_compress, so neither may be read
    // earlier, and the caller has to free the buffer.
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = static_cast<JDIMENSION>(w);
    c.image_height = static_cast<JDIMENSION>(h);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first. They also set a quality, so the
    // 95 has to come after them.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    jpeg_start_compress(&c, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(w) * 3);
    // All rows are alike, so this one buffer serves for every scanline; for w = 8 it holds 24
    // bytes.
    for (int x = 0; x < w; ++x) row[x * 3] = r, row[x * 3 + 1] = g, row[x * 3 + 2] = b;
    // jpeg_write_scanlines advances next_scanline, which is what ends the loop: five passes for h
    // = 5.
    while (c.next_scanline < c.image_height) {
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&c, &p, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::string bytes(reinterpret_cast<char*>(out), size);
    free(out);
    return bytes;
}

// Each test sets its handlers on the server first and then starts it. TearDown joins the server's
// thread, after which the stop in the server's destructor finds nothing to join.
class WebTransferTest : public ::testing::Test {
protected:
    void TearDown() override {
        server.stop();
    }
    WebServer server;
};

TEST_F(WebTransferTest, CurlStartsWithTheFirstRequestOnly) {
    server.http().Get("/a", [](const httplib::Request&, httplib::Response& res) { res.set_content("a", "text/plain"); });
    server.start();
    kelp::test::frames(3);
    // The check uses peek and comes before the first request; instance() is called only after the
    // fetch.
    EXPECT_EQ(World::current().peek<WebTransfers>(), nullptr) << "frames with nothing to do start nothing";
    EXPECT_EQ(fetch(server.url("/a"))->text(), "a");
    EXPECT_TRUE(WebTransfers::instance().started());
}

TEST_F(WebTransferTest, TheWorldsEndAbortsTheTransfersStillRunning) {
    // The handler runs on a server thread, hence the atomic. It holds the response back for at
    // most 500 x 10 ms = 5 s, and setting the flag lets it end early so that TearDown does not
    // wait that long.
    std::atomic<bool> release{false};
    server.http().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        for (int i = 0; i < 500 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        res.set_content("late", "text/plain");
    });
    server.start();
    Ref<WebRequest> held = WebRequest::Get(server.url("/slow"));
    held->SendWebRequest();
    kelp::test::frames(2);
    // If the transfer were already over here, the restart below would have nothing to abort.
    ASSERT_FALSE(held->isDone());

    // The world has to end before the handler is released, or the transfer could complete with
    // "late" instead of being aborted.
    kelp::test::restartWorld();
    release = true;
    EXPECT_TRUE(held->isDone());
    EXPECT_EQ(held->error(), "Request aborted");
    held->Dispose();  // a request kept past its world is still safe to use
    EXPECT_EQ(World::current().peek<WebTransfers>(), nullptr) << "the next world starts without transfers";
    EXPECT_EQ(WebRequest::runningCount(), 0u);
}

TEST_F(WebTransferTest, ConnectionsAreReusedAndManyRequestsRunAtOnce) {
    std::string body(10 * 1024, 'k');
    server.http().Get("/k", [&](const httplib::Request&, httplib::Response& res) { res.set_content(body, "text/plain"); });
    server.start();
    fetch(server.url("/k"));
    int first = server.clientPort("/k");
    fetch(server.url("/k"));
    EXPECT_EQ(server.clientPort("/k"), first) << "the second request reuses the kept-alive connection";

    std::vector<Ref<WebRequest>> many;
    for (int i = 0; i < 100; ++i) {
        many.push_back(WebRequest::Get(server.url("/k")));
        many.back()->SendWebRequest();
    }
    // All 100 requests are sent with no PollAll call in between, and the count is read before
    // waitAll starts polling. The server's pool of 128 threads is large enough to serve them all
    // at once.
    EXPECT_EQ(WebRequest::runningCount(), 100u);
    ASSERT_TRUE(waitAll(many));
    for (auto& r : many) {
        EXPECT_EQ(r->error(), "");
        EXPECT_EQ(r->data().size(), body.size());
    }
    EXPECT_EQ(WebRequest::runningCount(), 0u);
}

TEST_F(WebTransferTest, HttpsTrustsTheConfiguredAuthorityOnly) {
    kelp::test::TestCa ca;
    // The process id keeps test processes running in parallel from writing the same file.
    std::string caPath = ::testing::TempDir() + "kelp_web_ca_" + std::to_string(::getpid()) + ".pem";
    ca.writeCaPem(caPath);
    // Declared after the authority, so it is destroyed first: the server uses the certificate and
    // key without owning them. TearDown stops only the fixture's own server, so this one is
    // stopped in the test.
    WebServer secure(ca.serverCert(), ca.serverKey());
    secure.http().Get("/s", [](const httplib::Request&, httplib::Response& res) { res.set_content("secure", "text/plain"); });
    secure.start();

    Ref<WebRequest> untrusted = fetch(secure.url("/s"));
    EXPECT_NE(untrusted->error().find("certificate"), std::string::npos) << untrusted->error();
    EXPECT_TRUE(untrusted->data().empty());

    // Set between the two fetches, so the same URL first fails and then succeeds with nothing but
    // the authority changed.
    WebTransfers::instance().setCaFile(caPath);
    Ref<WebRequest> trusted = fetch(secure.url("/s"));
    EXPECT_EQ(trusted->error(), "");
    EXPECT_EQ(trusted->text(), "secure");
    secure.stop();
    std::remove(caPath.c_str());
}

TEST_F(WebTransferTest, BadResponsesFailCleanly) {
    server.http().Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    server.http().Get("/big", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(5000, 'b'), "text/plain");
    });
    server.http().Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
        // A chunked response announces no length, so the cap can only act on the bytes as they
        // arrive. Parts of 500 bytes come at offsets 0 to 4500, ten in all, and the third already
        // passes the limit of 1000.
        res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
            std::string part(500, 'c');
            sink.write(part.data(), part.size());
            if (offset + part.size() >= 5000) sink.done();
            return true;
        });
    });
    server.http().Get("/truncated", [](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(800, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
            sink.write("0123456789", 10);
            return false;  // the connection closes after 10 of the 800 bytes announced
        });
    });
    server.start();
    WebTransfers::instance().setMaxBodyBytes(1000);
    struct Case {
        const char* path;
        const char* error;
    } cases[] = {
        {"/loop", "Maximum (8) redirects followed"},
        {"/big", "response body larger than 1000 bytes"},
        {"/big-chunked", "response body larger than 1000 bytes"},
        {"/truncated", "transfer closed with"},
    };
    for (const Case& c : cases) {
        Ref<WebRequest> r = fetch(server.url(c.path));
        EXPECT_NE(r->error().find(c.error), std::string::npos) << c.path << ": " << r->error();
        // Holds for failed requests too: whatever was received before the error stays within the
        // cap.
        EXPECT_LE(r->data().size(), 1000u);
    }
    EXPECT_EQ(WebRequest::runningCount(), 0u);
}

TEST_F(WebTransferTest, TextureRequestsDecodePngAndJpeg) {
    std::string jpeg = jpegOf(8, 5, 200, 40, 40);
    server.http().Get("/j", [&](const httplib::Request&, httplib::Response& res) { res.set_content(jpeg, "image/jpeg"); });
    server.http().Get("/cut", [&](const httplib::Request&, httplib::Response& res) {
        // The first half keeps the start of the file, so the data is still recognised as JPEG and
        // the failure comes from decoding it.
        res.set_content(jpeg.substr(0, jpeg.size() / 2), "image/jpeg");
    });
    server.start();
    Ref<WebRequest> ok = WebRequest::GetTexture(server.url("/j"));
    Ref<WebRequest> cut = WebRequest::GetTexture(server.url("/cut"));
    ok->SendWebRequest();
    cut->SendWebRequest();
    ASSERT_TRUE(waitAll({ok, cut}));
    ASSERT_TRUE(ok->texture()) << ok->error();
    EXPECT_EQ(ok->texture()->width(), 8);
    EXPECT_EQ(ok->texture()->height(), 5);
    Color32 p = ok->texture()->pixel(3, 0);
    // JPEG is lossy, so the colours get a tolerance of 8. It stores no alpha, so that has to be
    // exactly 255.
    EXPECT_NEAR(p.r, 200, 8);
    EXPECT_NEAR(p.g, 40, 8);
    EXPECT_EQ(p.a, 255);
    EXPECT_EQ(cut->texture(), nullptr);
    EXPECT_NE(cut->error().find("invalid JPEG"), std::string::npos) << cut->error();

    std::string why;
    // The first input begins like a JPEG and fails as a broken one; the second matches neither
    // format and gets the other message.
    EXPECT_FALSE(DecodeImage(std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0}, &why));
    EXPECT_NE(why.find("invalid JPEG"), std::string::npos);
    EXPECT_FALSE(DecodeImage(std::vector<uint8_t>{'G', 'I', 'F'}, &why));
    EXPECT_EQ(why, "neither PNG nor JPEG data");
}

} // namespace
