#include "lib/backend/core/identity/User.h"
#include "lib/backend/services/storage/AWSServicesService.h"
#include "lib/backend/services/storage/BlobService.h"
#include "lib/backend/services/storage/PrivateUserStateService.h"
#include "lib/backend/services/storage/PublicUserServices.h"
#include "support/OnlineTest.h"

// The back end's clients that the game itself does not call, each against the real local back end.

namespace {

using namespace Ombrel::Solvane::Services;

/// A device's storage that lives only as long as the test.
class HeldLocally : public IPrivateUserStateLocalDataHandler {
public:
    Stored LoadLocalData() override { return stored; }
    void SaveLocalData(const std::string& version, bool writtenToServer, const Json::Object* data) override {
        stored.version = version;
        stored.writtenToServer = writtenToServer;
        if (data) stored.data = *data;
    }

    Stored stored;
};

class BackEndServicesOnline : public OnlineTest {
protected:
    BackEndServicesOnline() { LogIn(); }

    template <class T>
    T& Service() {
        return *Online().SolvaneManager()->GetOrAddService<T>();
    }
    /// Another device of the same player.
    std::shared_ptr<PrivateUserStateService> SecondDevice() {
        auto device = std::make_shared<PrivateUserStateService>();
        Online().SolvaneManager()->AddService(device);
        device->InitialiseLocalData(std::make_shared<HeldLocally>());
        return device;
    }
    std::int64_t PlayerID() const { return Online().SolvaneUser()->SolvaneID; }
};

TEST_F(BackEndServicesOnline, APrivateStateChangedOnTwoDevicesIsSettledByTheirChoice) {
    auto& first = Service<PrivateUserStateService>();
    first.InitialiseLocalData(std::make_shared<HeldLocally>());
    first.SetUserStateData("coins", 5);
    const auto written = Await(first.Synchronise(false));
    ASSERT_TRUE(written && written->Success);
    EXPECT_FALSE(first.LocalDataKey().empty());

    const auto second = SecondDevice();
    second->SetUserStateData("coins", 7);
    const auto refused = Await(second->Synchronise(false));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->SyncState, PrivateUserStateService::SyncState::ConflictedServer);
    EXPECT_EQ(second->ServerData().value()["coins"], 5);
    EXPECT_EQ(Await(second->Resolve(PrivateUserStateService::ResolveChoice::Client))->SyncState,
              PrivateUserStateService::SyncState::UpToDate);

    const auto read = Await(first.Synchronise(false));
    EXPECT_EQ(read->SyncState, PrivateUserStateService::SyncState::UpToDate);
    EXPECT_EQ(first.GetUserStateData("coins"), 7) << "an unchanged copy takes the server's newer one";
    EXPECT_EQ(first.LocalDataKey(), second->LocalDataKey());
}

TEST_F(BackEndServicesOnline, APlayersPublicTextsAreReadBackFromEachStore) {
    EXPECT_TRUE(Await(Service<PublicUserStateService>().SetCurrentUserState("Napping")));
    const auto states = Await(Service<PublicUserStateService>().FetchStates({PlayerID(), PlayerID() + 1000}));
    ASSERT_TRUE(states);
    ASSERT_EQ(states->size(), 1u);
    EXPECT_EQ(states->front()->State, "Napping");

    EXPECT_TRUE(Await(Service<PublicUserStorageService>().SetCurrentUserStorage("{\"badge\": 3}")));
    const UserStorageResult stores = Await(Service<PublicUserStorageService>().FetchStores({PlayerID()}));
    EXPECT_TRUE(stores.IsSuccessful);
    EXPECT_EQ(stores.ErrorCode, 200);
    ASSERT_EQ(stores.UserStores.size(), 1u);
    EXPECT_EQ(stores.UserStores.front()->State, "{\"badge\": 3}");
}

TEST_F(BackEndServicesOnline, ABlobSlotIsHandedOutUnderThePlayersCloudIdentity) {
    const auto identity = Await(Service<AWSServicesService>().LoginToCognito());
    ASSERT_TRUE(identity);
    const auto slot = Await(Service<BlobService>().GetNewBlob("photo", *identity));
    ASSERT_TRUE(slot);
    EXPECT_TRUE(slot->Path.starts_with(identity->IdentityID + "/photo/")) << slot->Path;
    EXPECT_EQ(Await(Service<BlobService>().GetBlobs(""))->size(), 1u);

    EXPECT_FALSE(Await(Service<BlobService>().GetNewBlob("photo", {.IdentityID = "someone-else"})));
    EXPECT_TRUE(Await(Service<BlobService>().DeleteBlobs("photo")));
    EXPECT_TRUE(Await(Service<BlobService>().GetBlobs("photo"))->empty());
}

}  // namespace
