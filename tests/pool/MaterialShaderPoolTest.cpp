// The material and shader caches.
#include "../asset/AssetTestFixture.h"

#include "pool/AssetPool.h"
#include "pool/MaterialPool.h"
#include "pool/ShaderPool.h"

using namespace asset_test;
using Framework::Pool::MaterialPool;
using Framework::Pool::ShaderPool;

namespace {

class MaterialShaderPoolTest : public AssetTest {
protected:
    // Makes a material on a fixed shader. The name is what matters here, since the pool stores
    // materials by it.
    kelp::Ref<kelp::Material> material(const std::string& name) {
        auto m = kelp::makeRef<kelp::Material>(std::string("UI/Default"));
        m->setName(name);
        return m;
    }
};

TEST_F(MaterialShaderPoolTest, InitStopsAtTheFirstElementThatDoesNotFit) {
    auto& pool = MaterialPool::instance();
    struct Case {
        const char* name;
        std::vector<kelp::Ref<kelp::Object>> items;
        std::vector<std::string> stored;
    };
    // a2 is a different object with the name of a, which makes it a duplicate for the pool.
    auto a = material("A"), b = material("B"), a2 = material("A");
    std::vector<Case> cases = {
        {"texture in between", {a, kelp::makeRef<kelp::Texture>(1, 1), b}, {"A"}},
        {"duplicate name", {a, a2, b}, {"A"}},
        {"all materials", {a, b}, {"A", "B"}},
        {"first is no material", {kelp::makeRef<kelp::Texture>(1, 1), a}, {}},
    };
    // The cases share one pool, so Init must also drop what the case before stored: the last one
    // expects an empty pool right after A and B were in it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pool.Init(c.items);
        std::vector<std::string> names;
        for (const auto& [n, mat] : pool.pool()) names.push_back(n);
        // Sorted because the test does not rely on the order in which the pool iterates.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.stored);
    }
    EXPECT_GE(countLines("Material: A"), 3);
}

TEST_F(MaterialShaderPoolTest, EachRequestGetsItsOwnCopy) {
    auto& pool = MaterialPool::instance();
    auto a = material("A");
    a->SetFloat("_Gray", 0.5f);
    pool.Init({a});
    auto first = pool.GetMaterial("A");
    auto second = pool.GetMaterial("A");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    // The stored material is not handed out either, so a caller that changes its copy affects
    // nobody else. The copy does carry the property values, as the next check shows.
    EXPECT_NE(first, a);
    EXPECT_EQ(first->GetFloat("_Gray"), 0.5f);
    EXPECT_EQ(countLines("GetMaterial: A"), 2);
    EXPECT_FALSE(pool.GetMaterial("missing"));
}

TEST_F(MaterialShaderPoolTest, OutsideArchiveModeTheAssetPoolLoadsNothing) {
    manager();
    Framework::App::info()->setAbMode(false);  // the asset pool's loads return none
    EXPECT_FALSE(MaterialPool::instance().GetMaterial("gray"));
    // The request went to the asset pool under the res/material/ prefix. at() throws if no entry
    // was made, so this checks both that the entry exists and that its load is unfinished.
    EXPECT_FALSE(Framework::Pool::AssetPool::instance()->pool().at("res/material/gray")->loadComplete());
}

// The load of an unfinished request answers later: that answer must land nowhere it could harm.
TEST_F(MaterialShaderPoolTest, ALateAnswerToAnUnfinishedRequestIsHarmless) {
    manager();
    Framework::App::info()->setAbMode(false);
    // Two requests give up without a result, and their callbacks may still be waiting when the
    // load finally answers.
    EXPECT_FALSE(MaterialPool::instance().GetMaterial("gray"));
    EXPECT_FALSE(MaterialPool::instance().GetMaterial("gray"));
    Framework::App::Init(nullptr);
    // The content appears only now. It is plain text, so the load can succeed and still yield no
    // material.
    archive("mat.ostra3d", {{"res/material/gray", "not a material"}});
    Framework::App::manifestMapping()->Add("res/material/gray", "mat.ostra3d");
    int answers = 0;
    Framework::Pool::AssetPool::instance()->LoadObjectFromPool("res/material/gray", [&](kelp::Object*) { ++answers; });
    // The loop is bounded, so a load that never answers fails the check below instead of hanging
    // the test.
    for (int i = 0; i < 5 && !answers; ++i) manager().Tick();
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(MaterialPool::instance().GetMaterial("gray")) << "not a material";
}

TEST_F(MaterialShaderPoolTest, ShadersComeFromThePoolOrTheEngine) {
    auto& pool = ShaderPool::instance();
    auto mine = kelp::Shader::Create("Kelp/Test");
    auto other = kelp::Shader::Create("Kelp/Other");
    // Init stops at the material in the middle. Just the first shader is stored, and the second
    // has to be found by the engine's lookup.
    pool.Init({mine, material("M"), other});
    EXPECT_EQ(pool.pool().size(), 1u);
    // The pool returns the shader itself, where the material pool returns copies.
    EXPECT_EQ(pool.GetShader("Kelp/Test"), mine.get());
    EXPECT_EQ(countLines("GetShader: Kelp/Test"), 1);
    EXPECT_EQ(pool.GetShader("Kelp/Other"), other.get()) << "the engine's lookup";
    EXPECT_EQ(pool.GetShader("Kelp/Unknown"), nullptr);
}

} // namespace
