/*
 * Writes small zip archives to a temporary folder, opens them through Archive and checks what
 * comes out: texts, images, sprites, materials, shaders, data assets and fonts. Opening and
 * loading are tried both directly and through requests that finish on AsyncOperation::PollAll.
 * Damaged files, forged sizes and oversized images must fail with null and not with a crash. Log
 * output, the asset resolver and the shader registry are shared by the whole process, so the
 * fixture puts the first two back after each test.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "AssetFixture.h"
#include "engine/asset/ArchiveRequest.h"
#include "engine/asset/AssetRequest.h"
#include "engine/asset/AssetResolver.h"
#include "engine/asset/DataAsset.h"
#include "engine/asset/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Png.h"
#include "engine/text/Font.h"

using namespace kelp;
using namespace kelp::test;

namespace {

// Stderr logging is off during the tests because many of them provoke errors on purpose.
class ArchiveTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        Log::SetStderrEnabled(false);
    }
    void TearDown() override {
        Log::SetStderrEnabled(true);
        // The resolver is global, and a test may install one that captures its own locals by
        // reference. It has to be cleared before the next test can call it.
        AssetResolver::Set({});
        TempDirTest::TearDown();
    }
};

// A loaded asset is cached under its name without regard to case, so a second request gives the
// same object and not a copy. Names are listed in the order in which the entries were written.
TEST_F(ArchiveTest, ListsAndLoadsTextAssetsOnce) {
    std::string path = writeZip("a.ostra3d", {{"assets/res/lua/main.bytes", "\x01\x02"},
                                              {"assets/res/notes.txt", "hello"},
                                              {"assets/res/cfg.json", "{\"a\":1}"}});
    Ref<Archive> a = Archive::LoadFromFile(path);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->GetAllAssetNames(),
              (std::vector<std::string>{"assets/res/lua/main.bytes", "assets/res/notes.txt", "assets/res/cfg.json"}));
    Ref<TextAsset> lua = as<TextAsset>(a->LoadAsset("assets/res/lua/main.bytes"));
    ASSERT_TRUE(lua);
    // The object name is the file name without folder and extension.
    EXPECT_EQ(lua->name(), "main");
    EXPECT_EQ(lua->bytes(), (std::vector<uint8_t>{1, 2}));
    EXPECT_EQ(as<TextAsset>(a->LoadAsset("assets/res/notes.txt"))->text(), "hello");
    EXPECT_EQ(a->LoadAsset("ASSETS/res/LUA/Main.bytes").get(), lua.get()) << "same object, case-insensitive";
    EXPECT_FALSE(a->LoadAsset("assets/res/none.txt"));
    EXPECT_EQ(a->LoadAllAssets().size(), 3u);
    EXPECT_FALSE(a->isStreamedSceneArchive());
}

// One image entry can answer as a Texture or, when that type is asked for, as a Sprite built on
// that same Texture. A file named like the image plus ".json" supplies the sprite settings and is
// not listed as an asset.
TEST_F(ArchiveTest, ImagesGiveTextureAndSpriteWithSettings) {
    std::string path = writeZip("img.ostra3d", {
        {"assets/res/ui/plain.png", pngOf(8, 4, {255, 0, 0, 255})},
        {"assets/res/ui/icon.png", pngOf(16, 16, {0, 255, 0, 255})},
        {"assets/res/ui/icon.png.json",
         R"({"rect":[2,4,8,10],"pivot":[0,1],"pixelsPerUnit":50,"border":[1,2,3,4],"filterMode":"point"})"}});
    Ref<Archive> a = Archive::LoadFromFile(path);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->GetAllAssetNames().size(), 2u) << "sprite settings are not assets";
    Ref<Texture> plain = as<Texture>(a->LoadAsset("assets/res/ui/plain.png"));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->width(), 8);
    Ref<Sprite> whole = as<Sprite>(a->LoadAsset("assets/res/ui/plain.png", &Sprite::staticType()));
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->texture(), plain.get());
    // Without settings the sprite covers the whole 8 by 4 image and has its pivot in the middle.
    EXPECT_EQ(whole->rect().width, 8);
    EXPECT_EQ(whole->pivot().x, 0.5f);

    Ref<Sprite> icon = as<Sprite>(a->LoadAsset("assets/res/ui/icon.png", &Sprite::staticType()));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->name(), "icon");
    // The rect is given as x, y, width, height, so [2,4,8,10] yields x 2 and height 10.
    EXPECT_EQ(icon->rect().x, 2);
    EXPECT_EQ(icon->rect().height, 10);
    EXPECT_EQ(icon->pivot().y, 1);
    EXPECT_EQ(icon->pixelsPerUnit(), 50);
    EXPECT_EQ(icon->border().w, 4);
    EXPECT_EQ(icon->texture()->filterMode, FilterMode::Point);
    // A type that does not fit gives null, so a caller never receives an object of another type
    // than it asked for.
    EXPECT_FALSE(a->LoadAsset("assets/res/ui/icon.png", &Material::staticType())) << "wrong type gives none";
}

// Follows the links between assets: the material names its shader by the shader's declared name,
// not by its path, and its texture by a path without "assets/".
TEST_F(ArchiveTest, MaterialsShadersAndDataAssets) {
    std::string path = writeZip("mat.ostra3d", {
        {"assets/res/shader/gray.shader",
         R"({"name":"Kelp/Gray","renderQueue":3100,"properties":{"_Amount":{"type":"range","default":0.5},
            "_Tint":{"type":"color","default":[1,0,0,1]},"_MainTex":{"type":"texture"}}})"},
        {"assets/res/material/gray.mat",
         R"({"shader":"Kelp/Gray","keywords":["GRAY_ON"],"floats":{"_Stencil":2},"ints":{"_Ref":3},
            "colors":{"_Color":[0,1,0]},"vectors":{"_Offset":[1,2]},"textures":{"_MainTex":"res/tex/a.png"}})"},
        {"assets/res/tex/a.png", pngOf(2, 2, {1, 2, 3, 255})},
        {"assets/res/data/level.asset", R"({"type":"LevelData","rows":3})"}});
    Ref<Archive> a = Archive::LoadFromFile(path);
    ASSERT_TRUE(a);
    Ref<Shader> s = as<Shader>(a->LoadAsset("assets/res/shader/gray.shader"));
    ASSERT_TRUE(s);
    // Loading the shader is enough to make it known to Shader::Find under its declared name.
    EXPECT_EQ(Shader::Find("Kelp/Gray"), s.get());
    Ref<Material> m = as<Material>(a->LoadAsset("assets/res/material/gray.mat"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name(), "gray");
    EXPECT_EQ(m->shader(), s.get());
    EXPECT_TRUE(m->IsKeywordEnabled("GRAY_ON"));
    EXPECT_EQ(m->GetFloat("_Stencil"), 2);
    EXPECT_EQ(m->GetInt("_Ref"), 3);
    // Short lists are filled up: a colour of three numbers gets alpha 1, and a vector of two
    // numbers gets zeros.
    EXPECT_EQ(m->GetColor("_Color"), (Color{0, 1, 0, 1}));
    EXPECT_EQ(m->GetVector("_Offset"), (Vector4{1, 2, 0, 0}));
    // The material sets neither _Amount nor _Tint nor a render queue, so these values come from
    // the shader.
    EXPECT_EQ(m->GetFloat("_Amount"), 0.5f) << "shader default";
    EXPECT_EQ(m->GetColor("_Tint"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(m->renderQueue(), 3100);
    EXPECT_EQ(m->mainTexture(), a->LoadAsset("assets/res/tex/a.png").get()) << "texture found in the same archive";

    Ref<DataAsset> d = as<DataAsset>(a->LoadAsset("assets/res/data/level.asset"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->typeName(), "LevelData");
    EXPECT_EQ(d->data()["rows"], 3);

    // Passing true destroys the loaded assets even though s and m still hold references. The
    // references stay valid to use, but alive() turns false, so holders have to check it.
    a->Unload(true);
    EXPECT_FALSE(s->alive());
    EXPECT_FALSE(m->alive());
    EXPECT_EQ(Shader::Find("Kelp/Gray"), nullptr) << "a destroyed shader is not found";
    EXPECT_NE(Shader::Find("UI/Default"), nullptr) << "built-in shaders stay";
}

// A texture that is not in the material's own archive is asked for through the global resolver,
// with the path exactly as the material writes it. A path the resolver cannot serve leaves that
// property null and does not fail the material.
TEST_F(ArchiveTest, MaterialTextureFromAnotherArchiveGoesThroughTheResolver) {
    Ref<Texture> outside = makeRef<Texture>(1, 1);
    std::vector<std::string> asked;
    AssetResolver::Set([&](const std::string& p, const TypeInfo*) {
        asked.push_back(p);
        return p == "res/common/white.png" ? Ref<Object>(outside) : nullptr;
    });
    std::string path = writeZip("m.ostra3d", {{"assets/res/material/x.mat",
                                               R"({"shader":"UI/Default","textures":{"_MainTex":"res/common/white.png",
                                                   "_Mask":"res/gone.png"}})"}});
    // The archive is held only by a temporary that ends with this statement, so the material has
    // to live on without it.
    Ref<Material> m = as<Material>(Archive::LoadFromFile(path)->LoadAsset("assets/res/material/x.mat"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->mainTexture(), outside.get());
    EXPECT_EQ(m->GetTexture("_Mask"), nullptr);
    EXPECT_EQ(asked, (std::vector<std::string>{"res/common/white.png", "res/gone.png"}));
}

// Uses a real font from the system's DejaVu package, so the test needs that font installed; an
// empty read stops it before the archive is built.
TEST_F(ArchiveTest, FontsLoadFromArchives) {
    std::string ttf = readFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_FALSE(ttf.empty());
    std::string path = writeZip("font.ostra3d", {{"assets/res/font/main.ttf", ttf}, {"assets/res/font/bad.otf", "nope"}});
    Ref<Archive> a = Archive::LoadFromFile(path);
    Ref<Font> f = as<Font>(a->LoadAsset("assets/res/font/main.ttf"));
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->hasCharacter(U'A'));
    EXPECT_FALSE(a->LoadAsset("assets/res/font/bad.otf"));
}

// Five of the six assets fail, each in its own way: two are not in their format at all, the
// material has no shader, the data asset has no type, and the sprite's 10 by 10 rect does not fit
// its 4 by 4 image. Only ok.txt loads.
TEST_F(ArchiveTest, BadAssetsAreNamedAndSkipped) {
    std::string path = writeZip("bad.ostra3d", {
        {"assets/res/ok.txt", "fine"},
        {"assets/res/broken.png", "not a png"},
        {"assets/res/broken.prefab", "{oops"},
        {"assets/res/broken.mat", R"({"floats":{}})"},
        {"assets/res/broken.asset", R"({"rows":1})"},
        {"assets/res/badsprite.png", pngOf(4, 4, {})},
        {"assets/res/badsprite.png.json", R"({"rect":[0,0,10,10]})"}});
    std::vector<std::string> errors;
    int id = Log::AddThreadedCallback([&](const std::string& m, const std::string&, LogType t) {
        if (t == LogType::Error) errors.push_back(m);
    });
    Ref<Archive> a = Archive::LoadFromFile(path);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->LoadAllAssets().size(), 1u);
    // Asks again for an asset that has already failed. The error count below must still be 5, so
    // the failure is remembered and not tried and logged a second time.
    EXPECT_FALSE(a->LoadAsset("assets/res/broken.png")) << "a failed name stays skipped";
    Log::RemoveThreadedCallback(id);
    ASSERT_EQ(errors.size(), 5u) << "each failure logged once";
    for (const char* n : {"broken.png", "broken.prefab", "broken.mat", "broken.asset", "badsprite.png"})
        EXPECT_EQ(a->failedAssets().count(std::string("assets/res/") + n), 1u) << n;
    // The first error belongs to the first bad entry, as loading follows the order of the archive.
    EXPECT_NE(errors[0].find("assets/res/broken.png"), std::string::npos) << errors[0];
}

// A PNG declaring width x height pixels with an empty image data chunk.
std::string pngHeader(uint32_t width, uint32_t height) {
    // PNG stores its numbers with the highest byte first: 1025 is written as 00 00 04 01.
    auto be32 = [](std::string& out, uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
    };
    std::string png = "\x89PNG\r\n\x1a\n";
    // The body starts with the four letters of the chunk type. The checksum covers type and data,
    // while the length field counts the data only, hence the minus 4: a header body of 17 bytes is
    // declared as 13.
    auto chunk = [&](std::string body) {
        uint32_t crc = 0xffffffffu;
        for (unsigned char c : body) {
            crc ^= c;
            // The subtraction gives a mask of all ones when the lowest bit is set and zero
            // otherwise, so the polynomial is applied without a branch.
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
        be32(png, static_cast<uint32_t>(body.size() - 4));
        png += body;
        be32(png, ~crc);
    };
    std::string header = "IHDR";
    be32(header, width);
    be32(header, height);
    // The length is passed because the bytes contain zeros; without it the string would end at the
    // first one.
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8-bit RGBA, no interlace
    chunk(header);
    chunk("IDAT");
    chunk("IEND");
    return png;
}

// Tries the limit of 16777216 pixels from both sides. 16384 x 16384 is sixteen times the limit,
// 16384 x 1025 is one row above it, and 16384 x 1024 meets it exactly and is allowed. The size
// must be judged from the header, before memory for the pixels is taken.
TEST_F(ArchiveTest, ImagesDeclaringTooManyPixelsAreRefusedBeforeDecoding) {
    std::string error;
    std::string bomb = pngHeader(16384, 16384);
    EXPECT_FALSE(DecodePng(std::span(reinterpret_cast<const uint8_t*>(bomb.data()), bomb.size()), &error));
    EXPECT_NE(error.find("exceeds the limit of 16777216 pixels per image"), std::string::npos) << error;
    std::string wide = pngHeader(16384, 1025);
    EXPECT_FALSE(DecodePng(std::span(reinterpret_cast<const uint8_t*>(wide.data()), wide.size()), &error));
    EXPECT_NE(error.find("pixels per image"), std::string::npos) << error;
    std::string fits = pngHeader(16384, 1024);
    // This image still fails because it has no data, so the null result proves nothing about the
    // limit; the error text in the next check does.
    EXPECT_FALSE(DecodePng(std::span(reinterpret_cast<const uint8_t*>(fits.data()), fits.size()), &error));
    EXPECT_EQ(error.find("pixels per image"), std::string::npos) << "within the cap, only the missing data fails";
}

// Runs one set of bad files through the three ways to open an archive. The direct open explains
// the failure in its own words, while the request always ends with "unknown error", and only after
// a poll.
TEST_F(ArchiveTest, MissingTruncatedAndCorruptArchivesFail) {
    std::string good = readFile(writeZip("good.ostra3d", {{"assets/res/a.txt", std::string(500, 'x')}}));
    struct Case { const char* name; std::string bytes; bool write; } cases[] = {
        {"missing", "", false},
        {"empty", "", true},
        {"garbage", "this is not a zip file at all, not even close", true},
        {"truncated", good.substr(0, good.size() / 2), true},
        {"tailless", good.substr(0, good.size() - 10), true},
    };
    for (auto& c : cases) {
        std::filesystem::path p = m_dir / (std::string(c.name) + ".ostra3d");
        if (c.write) writeFile(p, c.bytes);
        std::string error;
        EXPECT_FALSE(Archive::LoadFromFile(p.string(), &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        Ref<ArchiveRequest> r = Archive::LoadFromFileAsync(p.string());
        EXPECT_FALSE(r->isDone()) << "not done before a poll";
        AsyncOperation::PollAll();
        EXPECT_TRUE(r->isDone());
        EXPECT_EQ(r->archive(), nullptr);
        EXPECT_EQ(r->error(), "unknown error");
        // The missing case has no bytes to open, so it is left out here.
        if (c.write) EXPECT_FALSE(Archive::LoadFromMemory(bytesOf(c.bytes))) << c.name;
    }
}

// Rewrites the sizes of the first entry in the central directory of a zip file.
void forgeSizes(std::string& zip, uint32_t compressed, uint32_t uncompressed) {
    size_t cd = zip.find(std::string("PK\x01\x02", 4));
    ASSERT_NE(cd, std::string::npos);
    std::memcpy(&zip[cd + 20], &compressed, 4);
    std::memcpy(&zip[cd + 24], &uncompressed, 4);
    size_t local = zip.find(std::string("PK\x03\x04", 4));
    std::memcpy(&zip[local + 18], &compressed, 4);
    std::memcpy(&zip[local + 22], &uncompressed, 4);
}

// Sizes read from the file must be checked before memory is reserved for them. 300 MiB breaks the
// fixed limit of 256 MiB; 200 MiB is below it but is claimed by an entry of only 64 bytes; 100 MiB
// of compressed data is more than the whole file holds.
TEST_F(ArchiveTest, ImplausibleEntrySizesAreRefused) {
    std::string base = readFile(writeZip("s.ostra3d", {{"assets/res/a.txt", std::string(64, 'a')}}, true));
    struct Case { const char* name; uint32_t comp, size; } cases[] = {
        {"beyond 256 MiB", 300u << 20, 300u << 20},
        {"beyond the file", 64, 200u << 20},
        {"compressed beyond the file", 100u << 20, 64},
    };
    for (auto& c : cases) {
        std::string bytes = base;
        forgeSizes(bytes, c.comp, c.size);
        Ref<Archive> a = Archive::LoadFromMemory(bytesOf(bytes));
        // Refusing is allowed at either point, when the archive is opened or when the entry is
        // loaded, so a null archive passes as well.
        if (a) EXPECT_FALSE(a->LoadAsset("assets/res/a.txt")) << c.name;
    }
    EXPECT_TRUE(Archive::LoadFromMemory(bytesOf(base))->LoadAsset("assets/res/a.txt")) << "the unforged archive loads";
}

// A request finishes in one of two ways: on the next PollAll, or at once when its result is read.
// The second way lets a caller force a load without waiting for a frame.
TEST_F(ArchiveTest, AsyncOpenAndLoadCompleteOnPollOrAccess) {
    std::string path = writeZip("x.ostra3d", {{"assets/res/a.txt", "A"}, {"assets/res/b.txt", "B"}});
    Ref<ArchiveRequest> open = Archive::LoadFromFileAsync(path);
    EXPECT_FALSE(open->isDone());
    EXPECT_EQ(open->progress(), 0);
    AsyncOperation::PollAll();
    EXPECT_TRUE(open->isDone());
    EXPECT_EQ(open->progress(), 1);
    EXPECT_EQ(open->error(), "");
    Archive* a = open->archive();
    ASSERT_TRUE(a);

    Ref<AssetRequest> load = a->LoadAssetAsync("assets/res/a.txt");
    EXPECT_FALSE(load->isDone());
    AsyncOperation::PollAll();
    ASSERT_TRUE(load->isDone());
    EXPECT_EQ(as<TextAsset>(load->asset())->text(), "A");

    Ref<AssetRequest> direct = a->LoadAssetAsync("assets/res/b.txt");
    EXPECT_EQ(as<TextAsset>(direct->asset())->text(), "B") << "reading the asset completes the load";
    EXPECT_TRUE(direct->isDone());
    // The load forced by reading its asset must also leave the pending list, or the next poll
    // would handle it again.
    EXPECT_EQ(AsyncOperation::pendingCount(), 0u);
}

// The flag decides the fate of the assets already handed out. With false the text stays alive
// without its archive; with true it is destroyed although t still refers to it. In both cases the
// archive gives out nothing more.
TEST_F(ArchiveTest, UnloadKeepsOrDestroysLoadedAssets) {
    std::string path = writeZip("u.ostra3d", {{"assets/res/a.txt", "A"}});
    for (bool all : {false, true}) {
        Ref<Archive> a = Archive::LoadFromMemory(bytesOf(readFile(path)));
        ASSERT_TRUE(a);
        Ref<Object> t = a->LoadAsset("assets/res/a.txt");
        a->Unload(all);
        EXPECT_TRUE(a->isUnloaded());
        EXPECT_EQ(t->alive(), !all);
        EXPECT_FALSE(a->LoadAsset("assets/res/a.txt")) << "an unloaded archive loads nothing";
    }
}

// An archive that holds a scene is flagged and lists no asset names, so code that walks the names
// finds nothing to load in it.
TEST_F(ArchiveTest, SceneArchivesAreFlagged) {
    Ref<Archive> a = Archive::LoadFromFile(writeZip("scene.ostra3d", {{"assets/scenes/main.scene", "{}"}}));
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->isStreamedSceneArchive());
    EXPECT_TRUE(a->GetAllAssetNames().empty());
}

} // namespace
