/*
 * Checks how materials, shaders and property blocks store, convert and look up values. A material
 * gets its shader from a Ref or by name, and a property it does not set itself is read from the
 * defaults the shader was created with. Shaders register under their names when created, so tests
 * that create them use different names. The JSON loaders are fed broken documents and have to
 * return nothing along with an error text.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/graphics/Material.h"

using namespace kelp;

namespace {

class MaterialTest : public ::testing::Test {
protected:
};

TEST_F(MaterialTest, CopyIsIndependentAndKeepsEverything) {
    Ref<Shader> s = Shader::Create("Test/Copy", {{"_Amount", ShaderPropertyType::Float, {0.25f, 0, 0, 0}}});
    Material a(s);
    a.EnableKeyword("K1");
    a.SetFloat("_Stencil", 3);
    a.setColor({1, 0, 0, 1});
    a.setRenderQueue(3500);
    Ref<Material> b = makeRef<Material>(a);
    // Editing b after the copy would show through in a if the two shared keyword or property
    // storage.
    b->DisableKeyword("K1");
    b->SetFloat("_Stencil", 7);
    EXPECT_TRUE(a.IsKeywordEnabled("K1"));
    EXPECT_EQ(a.GetFloat("_Stencil"), 3);
    EXPECT_EQ(b->GetFloat("_Stencil"), 7);
    EXPECT_EQ(b->color(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(b->renderQueue(), 3500);
    EXPECT_EQ(b->shader(), s.get());
    // Neither material sets _Amount, so 0.25 is the default declared by the shader.
    EXPECT_EQ(b->GetFloat("_Amount"), 0.25f);
    EXPECT_NE(a.version(), 0u);
}

TEST_F(MaterialTest, KeywordsAreASet) {
    Material m(std::string("UI/Default"));
    m.EnableKeyword("A");
    m.EnableKeyword("A");
    m.EnableKeyword("B");
    EXPECT_EQ(m.shaderKeywords(), (std::vector<std::string>{"A", "B"}));
    m.DisableKeyword("A");
    EXPECT_FALSE(m.IsKeywordEnabled("A"));
    m.setShaderKeywords({"C", "C"});
    EXPECT_EQ(m.shaderKeywords(), (std::vector<std::string>{"C"}));
}

TEST_F(MaterialTest, ShaderFoundLaterByNameAndQueueFallsBack) {
    // The material keeps the name and looks it up again later: after Shader::Create below, the
    // same object reports the shader, its default 4 and its queue 2450.
    Material m(std::string("Test/Late"));
    EXPECT_EQ(m.shader(), nullptr);
    EXPECT_EQ(m.renderQueue(), Shader::kGeometryQueue);
    EXPECT_FALSE(m.HasProperty("_X"));
    Ref<Shader> s = Shader::Create("Test/Late", {{"_X", ShaderPropertyType::Int, {4, 0, 0, 0}}}, 2450);
    EXPECT_EQ(m.shader(), s.get());
    EXPECT_EQ(m.GetInt("_X"), 4);
    EXPECT_TRUE(m.HasProperty("_X"));
    EXPECT_EQ(m.renderQueue(), 2450);
    Ref<Shader> newer = Shader::Create("Test/Late");
    EXPECT_EQ(Shader::Find("Test/Late"), newer.get()) << "newest registration wins";
}

TEST_F(MaterialTest, BadDocumentsAreRefused) {
    // Each string is valid JSON, so a failure comes from FromJson and not from the parser. The
    // colour, for example, has a single component, and the last entry gives its queue as text.
    const char* docs[] = {R"([])", R"({})", R"({"shader":1})", R"({"shader":"x","floats":[]})",
                          R"({"shader":"x","colors":{"_C":[1]}})", R"({"shader":"x","keywords":[1]})",
                          R"({"shader":"x","textures":{"_T":5}})", R"({"shader":"x","renderQueue":"a"})"};
    for (const char* d : docs) {
        std::string error;
        EXPECT_FALSE(Material::FromJson("m", nlohmann::json::parse(d), {}, &error)) << d;
        EXPECT_FALSE(error.empty()) << d;
    }
    const char* shaders[] = {R"({})", R"({"name":""})", R"({"name":"s","properties":{"_A":{"type":"blob"}}})",
                             R"({"name":"s","properties":{"_A":{"type":"color","default":"red"}}})"};
    for (const char* d : shaders) {
        std::string error;
        EXPECT_FALSE(Shader::FromJson(nlohmann::json::parse(d), &error)) << d;
        EXPECT_FALSE(error.empty()) << d;
    }
}

TEST(PropertyBlockTest, ReadsConvertBetweenRelatedKinds) {
    PropertyBlock b;
    EXPECT_TRUE(b.isEmpty());
    b.SetInt("_I", 3);
    b.SetFloat("_F", 2.5f);
    b.SetColor("_C", {1, 0.5f, 0, 1});
    Ref<Texture> t = makeRef<Texture>(1, 1);
    b.SetTexture("_T", t);
    EXPECT_EQ(b.GetFloat("_I"), 3);
    EXPECT_EQ(b.GetInt("_F"), 2);
    EXPECT_EQ(b.GetVector("_C"), (Vector4{1, 0.5f, 0, 1}));
    EXPECT_EQ(b.GetFloat("_C", -1), -1) << "other kind gives the fallback";
    EXPECT_EQ(b.GetTexture("_T"), t.get());
    // t still holds a reference, so the memory stays valid; the block reads null because the
    // object was destroyed, not because its last reference went away.
    t->destroyObject();
    EXPECT_EQ(b.GetTexture("_T"), nullptr) << "a destroyed texture reads as none";
    PropertyBlock o;
    o.SetInt("_I", 9);
    // For a name set in both blocks the merged-in value wins, here 9 over 3.
    b.Merge(o);
    EXPECT_EQ(b.GetInt("_I"), 9);
    b.Clear();
    EXPECT_FALSE(b.Has("_F"));
}

} // namespace
