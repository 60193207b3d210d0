/*
 * Runs web requests against local files and a loopback HTTP server, so no outside network is
 * needed. A request is created, sent, and then driven by waitDone, which calls WebRequest::PollAll
 * as a frame loop would; error, body and status are read once it is done. Failures are reported
 * through error() on a finished request. Form encoding is also tested directly, without sending
 * anything.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "AssetFixture.h"
#include "LoopbackServer.h"
#include "engine/net/WebRequest.h"

using namespace kelp;
using namespace kelp::test;

namespace {

// Polls as the frame loop does until the request is done, for at most about five seconds.
bool waitDone(WebRequest& r) {
    for (int i = 0; i < 5000 && !r.isDone(); ++i) {
        WebRequest::PollAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return r.isDone();
}

class WebRequestTest : public TempDirTest {};

TEST_F(WebRequestTest, FileUrlsReadFilesAndReportMissingOnes) {
    // The explicit length 5 keeps the zero byte and what follows it; built from the literal alone,
    // the string would end after "ab".
    writeFile(m_dir / "data.bin", std::string("ab\0cd", 5));
    Ref<WebRequest> r = WebRequest::Get("file://" + (m_dir / "data.bin").string());
    EXPECT_FALSE(r->isDone()) << "not done before it is sent";
    r->SendWebRequest();
    ASSERT_TRUE(waitDone(*r));
    EXPECT_EQ(r->error(), "");
    EXPECT_EQ(r->data(), (std::vector<uint8_t>{'a', 'b', 0, 'c', 'd'}));
    EXPECT_EQ(r->downloadProgress(), 1);

    Ref<WebRequest> missing = WebRequest::Get("file://" + (m_dir / "none.bin").string());
    missing->SendWebRequest();
    ASSERT_TRUE(waitDone(*missing));
    EXPECT_FALSE(missing->error().empty());
    EXPECT_TRUE(missing->data().empty());
    EXPECT_EQ(WebRequest::runningCount(), 0u);
}

TEST_F(WebRequestTest, HttpGetStatusesAndPost) {
    LoopbackServer server([](const HttpExchange& e) -> HttpReply {
        // The path is tested before the method, so /missing answers 404 for any kind of request.
        if (e.path == "/missing") return {404, "nothing here"};
        if (e.method == "POST") return {200, "got:" + e.body};
        return {200, "hello"};
    });
    Ref<WebRequest> ok = WebRequest::Get(server.url("/hello"));
    ok->SendWebRequest();
    ASSERT_TRUE(waitDone(*ok));
    EXPECT_EQ(ok->error(), "");
    EXPECT_EQ(ok->responseCode(), 200);
    EXPECT_EQ(ok->text(), "hello");

    Ref<WebRequest> missing = WebRequest::Get(server.url("/missing"));
    missing->SendWebRequest();
    ASSERT_TRUE(waitDone(*missing));
    EXPECT_EQ(missing->error(), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(missing->responseCode(), 404);
    EXPECT_EQ(missing->text(), "nothing here") << "the body of a failed request is kept";

    WebForm form;
    // The value needs both kinds of escaping: the space becomes + and the & becomes %26, since a
    // bare & would start a new field. The integer 5 is sent as text.
    form.AddField("name", "a b&c");
    form.AddField("n", 5);
    Ref<WebRequest> post = WebRequest::Post(server.url("/post"), form);
    post->SendWebRequest();
    ASSERT_TRUE(waitDone(*post));
    EXPECT_EQ(post->text(), "got:name=a+b%26c&n=5");
    auto seen = server.exchanges();
    ASSERT_EQ(seen.size(), 3u);
    // The server lists exchanges in the order they were made, so index 2 is the POST after the two
    // GETs.
    EXPECT_EQ(seen[2].contentType, "application/x-www-form-urlencoded");
}

TEST_F(WebRequestTest, MultipartFormCarriesBinaryFields) {
    WebForm form;
    form.AddField("id", "7");
    // Holds a zero byte in the data and a quote in the file name. The quote has to come out as
    // %22, or it would end the quoted filename in the header.
    form.AddBinaryData("file", {0, 1, 2}, "a\"b.bin", "image/png");
    std::string ct = form.contentType();
    ASSERT_EQ(ct.rfind("multipart/form-data; boundary=", 0), 0u);
    // 30 is the length of "multipart/form-data; boundary=", so what remains is the boundary
    // itself.
    std::string boundary = ct.substr(30);
    auto body = form.data();
    std::string s(body.begin(), body.end());
    EXPECT_EQ(s, "--" + boundary + "\r\nContent-Disposition: form-data; name=\"id\"\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n7\r\n"
                 "--" + boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a%22b.bin\"\r\n"
                 "Content-Type: image/png\r\n\r\n" + std::string("\0\1\2", 3) + "\r\n--" + boundary + "--\r\n");
    // The header and the body are fetched by separate calls, so the boundary must stay the same
    // for the life of the form; a new one per call would make the body unreadable to the server.
    EXPECT_EQ(form.data(), body) << "the same form encodes the same bytes";
}

TEST_F(WebRequestTest, TimeLimitAbortAndDispose) {
    // The reply has to arrive later than the limit of 1 set below, or the slow request would end
    // normally.
    LoopbackServer server([](const HttpExchange&) { return HttpReply{200, "late", 2500}; });
    Ref<WebRequest> slow = WebRequest::Get(server.url("/slow"));
    slow->setTimeout(1);
    slow->SendWebRequest();
    ASSERT_TRUE(waitDone(*slow));
    EXPECT_NE(slow->error().find("timed out"), std::string::npos) << slow->error();

    Ref<WebRequest> aborted = WebRequest::Get(server.url("/slow"));
    aborted->SendWebRequest();
    // The request must be done as soon as Abort returns, so there is no waitDone before the
    // checks.
    aborted->Abort();
    EXPECT_TRUE(aborted->isDone());
    EXPECT_EQ(aborted->error(), "Request aborted");

    Ref<WebRequest> disposed = WebRequest::Get(server.url("/slow"));
    disposed->SendWebRequest();
    disposed->Dispose();
    EXPECT_TRUE(disposed->isDone());
    // Covers all three requests: one that timed out, one aborted and one disposed must each have
    // left the running set.
    EXPECT_EQ(WebRequest::runningCount(), 0u);
}

TEST_F(WebRequestTest, TextureRequestsDecodeImages) {
    writeFile(m_dir / "img.png", pngOf(3, 2, {9, 8, 7, 255}));
    writeFile(m_dir / "fake.png", "not an image");
    Ref<WebRequest> img = WebRequest::GetTexture("file://" + (m_dir / "img.png").string());
    Ref<WebRequest> fake = WebRequest::GetTexture("file://" + (m_dir / "fake.png").string());
    img->SendWebRequest();
    // Both are sent before either is awaited. PollAll serves every running request, so waiting for
    // the first also moves the second along.
    fake->SendWebRequest();
    ASSERT_TRUE(waitDone(*img));
    ASSERT_TRUE(waitDone(*fake));
    ASSERT_TRUE(img->texture());
    EXPECT_EQ(img->texture()->width(), 3);
    EXPECT_EQ(fake->texture(), nullptr);
    EXPECT_NE(fake->error().find("not an image"), std::string::npos);
}

TEST_F(WebRequestTest, OtherSchemesAreRefused) {
    // Creating and sending the request still works; the refusal shows up as an error on the
    // finished request, like other failures.
    Ref<WebRequest> r = WebRequest::Get("gopher://127.0.0.1/x");
    r->SendWebRequest();
    ASSERT_TRUE(waitDone(*r));
    EXPECT_FALSE(r->error().empty());
}

} // namespace
