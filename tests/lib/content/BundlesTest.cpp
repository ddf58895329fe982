/*
 * Runs the asset bundle manager against a temporary app package and a local web server, and checks
 * what gets downloaded, mounted, shared and released. A test describes its bundles with Add,
 * builds them into the package and onto the server with Package, and starts the manager with
 * Launch. Changing the files and calling Publish afterwards makes the server newer than the
 * package. Loads only advance while frames run, so tests wait through Finish or Preload, and the
 * server's request counts show what really went over the network.
 */
#include <mutex>

#include "bake/Bake.h"
#include "bake/bundles/BundlePacker.h"
#include "device/StreamingAssets.h"
#include "engine/base/Bytes.h"
#include "engine/bundles/BundleCache.h"
#include "engine/net/Http.h"
#include "engine/render/Texture.h"
#include "lib/content/bundles/AssetBundleManager.h"
#include "lib/content/bundles/AssetBundlePreloadScope.h"
#include "lib/content/bundles/BundleResourceFieldScope.h"
#include "lib/content/bundles/SpriteAtlasManager.h"
#include "lib/text/localisation/LocalisationManager.h"
#include "lib/text/localisation/LocalisationManifest.h"
#include "support/EngineTest.h"
#include "support/LocalWebServer.h"

namespace {

using namespace Ombrel::AssetBundles;
using enum BundleDistributionMethod;

/// An app package in a folder, and a content server with a build of its own. Bundle "x" holds the files "x/...".
class Bundles : public EngineTest {
protected:
    // The server answers on a thread of its own, so the handler takes the lock before it counts a
    // request and looks up the body.
    Bundles() {
        // The third part of the path is the bundle's name: "/android/latest/assetbundlemanager/0"
        // counts as "assetbundlemanager". A name that is not in the build gets an empty body, not
        // an error status.
        m_server.Get("/[^/]+/[^/]+/([^/]+)/.*", [this](const httplib::Request& request, httplib::Response& response) {
            const std::scoped_lock lock(m_mutex);
            ++m_requests[request.matches[1]];
            response.set_content(m_served["AssetBundles/" + request.matches[1].str()], "application/octet-stream");
        });
        m_address = m_server.Start();
    }

    // Gives the bundle two files under its own name. Use the returned reference at once, because a
    // later Add may move the entries.
    BundleBuildConfig::Bundle& Add(const std::string& name, BundleDistributionMethod method = Embedded) {
        m_files[name + "/file"] = "first";
        m_files[name + "/Picture.png"] = Image(2, 2).EncodePng();
        return m_config.Bundles.emplace_back(AssetBundleInfo{name, method}, std::vector{name + "/"});
    }

    // Package and server start out with the same build. Call it after the last Add, and make later
    // changes with Publish alone if the package is to stay old.
    void Package() {
        for (const auto& [path, bytes] : Bake::PackBundles(m_config, m_files)) Files::Write(m_package / path, bytes);
        Publish();
    }

    void Publish() { m_served = Bake::PackBundles(m_config, m_files); }

    // Starts the app anew over the same package folder, so a second call shows what survives a
    // restart. References from an earlier launch should not be used after it.
    AssetBundleManager& Launch() {
        Restart();
        Device::StreamingAssets::SetFolder(m_package.GetPath());
        *BundleBuildConfig::GetOrCreateSettings() = m_config;
        // The definition comes from the build on the server, so after a Publish the manager learns
        // of bundles that differ from the packaged ones.
        auto definition = ManagerDefinition::FromJson(m_served["AssetBundles/assetbundlemanager-def"]);
        definition.URL = m_address + "/android/latest/assetbundlemanager/0";
        // The third placeholder lands where the server's pattern looks for the bundle's name.
        const auto initialised = AssetBundleManager::Initialise(definition, m_address + "/{0}/{1}/{2}/{3}");
        Finish(initialised);
        if (!initialised.Result()) throw std::runtime_error("The manager did not start");
        return *AssetBundleManager::Instance();
    }

    // Runs frames until the task ends and notes the highest number of pending requests seen on the
    // way. The wait of up to 0.01 seconds keeps the loop from spinning while a download is under
    // way. There is no time limit, so a task that never completes hangs the test.
    template <class T>
    void Finish(const Task<T>& task) {
        while (!task.IsComplete()) {
            m_mostAtOnce = std::max(m_mostAtOnce, Http::PendingCount());
            Http::WaitForActivity(0.01f);
            RunFrames();
        }
    }

    // Takes one more reference to each named bundle. The references outlive the local scope, so
    // the bundles stay mounted until UnloadAssetBundle. Progress reaches 1 even when a bundle
    // fails, so use ErrorOf or Content::Exists to learn the outcome.
    void Preload(const std::vector<std::string>& names) {
        AssetBundlePreloadScope scope("test");
        for (const auto& name : names) scope.AddAssetBundle(name);
        Finish(scope.LoadAssetBundles());
        EXPECT_EQ(scope.Progress(), 1.0f);
    }

    static std::string ErrorOf(const std::string& bundle) {
        std::string error;
        AssetBundleManager::Instance()->GetLoadedAssetBundle(bundle, &error);
        return error;
    }

    BundleBuildConfig m_config;
    AssetBundle::FileMap m_files, m_served;
    const Files::TemporaryFolder m_package;
    std::mutex m_mutex;
    std::map<std::string, int> m_requests;
    int m_mostAtOnce = 0;
    // Declared after the maps and the mutex that its handler uses, so it is destroyed before them.
    LocalWebServer m_server;
    std::string m_address;
};

TEST(AssetBundle, KnowsItsOwnLengthAndRefusesAnyDamage) {
    const auto bytes = AssetBundle::Pack({{"a", "one"}, {"b/c", ""}});
    // Bytes after the end are ignored, because the bundle knows where it stops.
    EXPECT_EQ(AssetBundle::LoadFromMemory(bytes + "left over")->Read("a"), "one");
    EXPECT_THROW(AssetBundle::LoadFromMemory(bytes, AssetBundle::CrcOf(bytes) + 1), MalformedData);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        auto changed = bytes;
        // Flips a single bit. With the cuts below, which start at the empty string, this covers
        // damage at any position and any shorter length.
        changed[i] ^= 4;
        EXPECT_THROW(AssetBundle::LoadFromMemory(changed), MalformedData) << i;
        EXPECT_THROW(AssetBundle::LoadFromMemory(bytes.substr(0, i)), MalformedData) << i;
    }
}

TEST_F(Bundles, DownloadThreeAtATimeOnceEachAndNotAgainUntilTheyChange) {
    const std::vector<std::string> names = {"a", "b", "c", "d", "e"};
    for (const auto& name : names) Add(name, Remote);
    Package();
    // This load is still under way when Preload asks for the same bundle, and the two must share
    // one request.
    Launch().LoadAssetBundle("a");
    Preload(names);
    EXPECT_EQ(m_mostAtOnce, 3);
    // The exchange also empties the counts for the next launch. No manifest was requested, as the
    // package already holds the one that the definition describes.
    EXPECT_EQ(std::exchange(m_requests, {}),
              (std::map<std::string, int>{{"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}, {"e", 1}}));

    EXPECT_TRUE(Launch().IsAssetBundleCached("e"));
    Preload(names);
    EXPECT_TRUE(m_requests.empty());

    m_files["b/file"] = "second";
    Publish();
    Launch();
    Preload(names);
    // A changed build costs the two manifests and the one bundle that differs. The other four
    // still come from the cache.
    EXPECT_EQ(m_requests, (std::map<std::string, int>{{"android", 1}, {"assetbundlemanager", 1}, {"b", 1}}));
    EXPECT_EQ(Content::Read("b/file"), "second");
}

TEST_F(Bundles, APackagedCopyServesUntilTheServerHasANewerOne) {
    Add("same", Embedded | Remote);
    Add("newer", Embedded | Remote);
    Add("fixed");
    Package();
    // Both files change on the server, but "fixed" is only embedded, so its packaged "first" stays
    // in use.
    m_files["newer/file"] = m_files["fixed/file"] = "second";
    Publish();
    Launch();
    Preload({"same", "newer", "fixed"});
    EXPECT_FALSE(m_requests.contains("same"));
    EXPECT_EQ(Content::Read("newer/file"), "second");
    EXPECT_EQ(Content::Read("fixed/file"), "first");
}

TEST_F(Bundles, ACorruptDownloadIsReportedNeverOpenedAndCanBeTriedAgain) {
    Add("a", Remote);
    Package();
    // One flipped bit in the served copy. The manifest keeps the CRC of the intact bundle, so the
    // download no longer matches.
    m_served["AssetBundles/a"].back() ^= 1;
    auto& manager = Launch();
    manager.LoadAssetBundle("a");
    const TextureResourceField picture("a/Picture");
    // Two loads of one field wait for the same bundle. Both must end, and the single "Unable to
    // load asset" shows that they shared one attempt.
    const auto first = picture.Load();
    Finish(picture.Load());
    EXPECT_TRUE(first.IsComplete());
    EXPECT_EQ(Logged("its CRC does not match"), 1);
    EXPECT_EQ(Logged("Unable to load asset"), 1);
    EXPECT_FALSE(Content::Exists("a/file") || manager.IsAssetBundleCached("a"));

    // The intact bytes are back, and the same manager must accept them without a new launch.
    Publish();
    Preload({"a"});
    Finish(picture.Load());
    EXPECT_TRUE(picture.Resource());
}

TEST_F(Bundles, StayMountedWithTheirDependenciesUntilTheLastReferenceGoes) {
    Add("top").Dependencies = {"middle"};
    Add("middle").Dependencies = {"base"};
    Add("base").LoadInMemory = true;
    Package();
    auto& manager = Launch();
    manager.LoadAssetBundle("top");
    // "top" now has two references. "base" has one through the chain from "top" and "middle", and
    // one of its own.
    Preload({"top", "base"});

    manager.UnloadAssetBundle("top");
    EXPECT_TRUE(Content::Exists("middle/file"));
    // The first pass drops the last reference to "top" and with it "middle". The second is one too
    // many and must not take the reference that Preload holds on "base".
    for (int tooOften = 0; tooOften < 2; ++tooOften) manager.UnloadAssetBundle("top");
    EXPECT_FALSE(Content::Exists("top/file") || Content::Exists("middle/file"));
    EXPECT_TRUE(Content::Exists("base/file"));
}

TEST_F(Bundles, AHolderWhoseDownloadFailedGivesBackOnlyItsOwnReferences) {
    Add("a", Remote).Dependencies = {"base"};
    Add("base");
    Package();
    m_served["AssetBundles/a"].back() ^= 1;
    auto& manager = Launch();
    Preload({"a", "base"});
    // The failed "a" must not release "base" more often than it took it, or the reference from
    // Preload would be lost.
    for (int tooOften = 0; tooOften < 2; ++tooOften) manager.UnloadAssetBundle("a");
    EXPECT_TRUE(Content::Exists("base/file"));

    // Fails again, as the served copy is still damaged, but it counts as a holder. The successful
    // Preload after it is the second, so it takes two unloads to unmount the bundle.
    Preload({"a"});
    Publish();
    Preload({"a"});
    manager.UnloadAssetBundle("a");
    EXPECT_TRUE(Content::Exists("a/file")) << "the second holder still has it";
    manager.UnloadAssetBundle("a");
    EXPECT_FALSE(Content::Exists("a/file"));
}

TEST_F(Bundles, OfStringsAreHeldOnlyWhileTheirTableIsRead) {
    using namespace Ombrel::Localisation;
    Add("loc.english", Remote);
    m_files["loc.english/strings_english"] = Definitions::StringTableData{{{"core.yes", "Aye"}}}.Encode();
    Package();
    Launch();
    const auto manifest = std::make_shared<LocalisationAssetManifest>();
    LoadFields(*manifest, Bake::ParseYaml("supportedLanguages: [english, french]", "test"));
    const auto localisation = LocalisationManager::Instance();

    Finish(localisation->InitialiseAsync(manifest));
    EXPECT_EQ(localisation->Translate("core.yes"), "Aye");
    // The strings were copied into the table, so the bundle can go as soon as it has been read.
    EXPECT_FALSE(AssetBundleManager::Instance()->IsAssetBundleLoadingOrLoaded("loc.english"));

    // There is no French bundle. The failure is reported, and "core.no" is still answered although
    // this test's own table does not hold it.
    Finish(localisation->ChangeLanguage("french"));
    EXPECT_EQ(Logged("Unable to load language resource : french"), 1);
    EXPECT_EQ(localisation->Translate("core.no"), "Non");
}

TEST_F(Bundles, ThatCannotBeOpenedEndWithAnErrorAndFreeTheirSlot) {
    const std::vector<std::string> broken = {"missing", "oversized", "garbled", "../escape", "/etc/passwd"};
    Add("missing").LoadInMemory = true;
    Add("oversized").LoadInMemory = true;
    Add("garbled");
    Add("sound").LoadInMemory = true;
    Package();
    remove(m_package / "AssetBundles/missing");
    // AssetBundle itself accepts trailing bytes, but the manager must still refuse a file that is
    // longer than the one that was built.
    Files::Append(m_package / "AssetBundles/oversized", "more");
    Files::Write(m_package / "AssetBundles/garbled", "not a bundle");
    Launch();
    Preload(broken);
    for (const auto& name : broken) EXPECT_NE(ErrorOf(name), "") << name;
    EXPECT_EQ(ErrorOf("/etc/passwd"), "The bundle name '/etc/passwd' is not allowed");
    EXPECT_THROW(BundleCache::FileOf("a", "../../CoreSave.sav"), MalformedData);
    // A failed load that kept its slot could leave this one waiting forever.
    Preload({"sound"});
    EXPECT_TRUE(Content::Exists("sound/file"));
}

TEST_F(Bundles, InAssetPacksAreFetchedOnce) {
    Add("late-pack.hd", AssetPack | OnDemand);
    Add("early", AssetPack | InstallTime);
    Package();
    // Before the pack is fetched, the URL is only this marker. After Preload and another launch it
    // is a file path, in which the pack's name has '_' for '-' and '.', while the bundle keeps its
    // own name.
    EXPECT_EQ(Launch().GetAssetBundleURL("late-pack.hd").url, "AAB");
    Preload({"late-pack.hd", "early"});
    EXPECT_TRUE(Content::Exists("late-pack.hd/file") && Content::Exists("early/file"));
    EXPECT_TRUE(Launch().GetAssetBundleURL("late-pack.hd").url.ends_with("/late_pack_hd/late-pack.hd"));
}

TEST_F(Bundles, FieldsShareOneAssetAndAScopeReleasesItsOwn) {
    Add("a");
    Package();
    const TextureResourceField picture("a/Picture");
    Launch();
    Finish(picture.Load());
    // Balances the failed Load, so that the count of 2 further down comes from the scope alone.
    picture.Unload();
    EXPECT_EQ(Logged("Bundle has not been loaded yet!"), 1);

    AssetBundleManager::Instance()->LoadAssetBundle("a");
    int loaded = 0;
    {
        BundleResourceFieldScope scope;
        // The same field twice makes two references and two callbacks, but only one load, as the
        // log shows.
        for (int i = 0; i < 2; ++i)
            scope.AddBundleResourceField(picture, [&] { loaded += picture.Resource() ? 1 : 0; });
        Finish(scope.LoadPendingBundleResourceFields());
        EXPECT_EQ(picture.ReferenceCount(), 2);
    }
    EXPECT_EQ(loaded, 2);
    EXPECT_EQ(Logged("Loading 'a/Picture' from 'a' bundle."), 1);
    // The end of the scope gave back both references, so the next Unload is one too many.
    EXPECT_FALSE(picture.Resource());
    picture.Unload();
    EXPECT_EQ(Logged("below 0 references! .a/Picture.a"), 1);
}

TEST_F(Bundles, AnAtlasIsLoadedOnceWhenItsBundleArrivesAndAMissingOneIsNone) {
    // The atlases lie outside the bundle's own folder, so its contents are named explicitly.
    Add("ui-textures").Contents = {"atlases/"};
    m_files["atlases/late.png"] = Image(2, 2).EncodePng();
    Package();
    Launch();
    Build("name: Atlases")->AddComponent<SpriteAtlasManager>();
    std::vector<std::shared_ptr<SpriteAtlas>> answers;
    for (const auto* name : {"late", "late", "absent"})
        SpriteAtlas::OnRequested().Raise(name, [&](auto atlas) { answers.push_back(atlas); });
    // Requests raised before the bundle is there are kept and not answered with nothing.
    RunFrames(2);
    EXPECT_TRUE(answers.empty());

    Preload({"ui-textures"});
    RunFrames();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_TRUE(answers[0] && answers[0] == answers[1] && !answers[2]);
    EXPECT_EQ(Logged("asset bundle failed: absent"), 1);

    // Known names are answered within the request, and a missing one is not looked for again.
    for (const auto* name : {"late", "absent"})
        SpriteAtlas::OnRequested().Raise(name, [&](auto atlas) { answers.push_back(atlas); });
    ASSERT_EQ(answers.size(), 5u);
    EXPECT_TRUE(answers[3] == answers[0] && !answers[4]);
    RunFrames();
    EXPECT_EQ(Logged("asset bundle failed: absent"), 1);
    EXPECT_EQ(Logged("Loading SpriteAtlas from ui-textures asset bundle: late"), 1);
}

using GameBundles = EngineTest;

TEST_F(GameBundles, AllOpenFromTheBakedContent) {
    const auto initialised = AssetBundleManager::Initialise();
    AssetBundlePreloadScope scope("core");
    const auto& bundles = BundleBuildConfig::GetOrCreateSettings()->Bundles;
    for (const auto& bundle : bundles) scope.AddAssetBundle(bundle.AssetBundleName);
    const auto loading = scope.LoadAssetBundles();
    // A bundle that failed would also end the loading, so the loop below asks for each one by
    // name.
    ASSERT_TRUE(RunUntil([&] { return loading.IsComplete(); }));
    for (const auto& bundle : bundles)
        EXPECT_TRUE(AssetBundleManager::Instance()->GetLoadedAssetBundle(bundle.AssetBundleName));
}

}  // namespace
