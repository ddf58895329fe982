#pragma once

#include "server/game/Router.h"

// The game server's services, one to a file. To add one, declare it here and call it from GameServer's constructor.
// What several of them need, such as the wallet or the cats, is in rules/.

namespace Server {

void AddBalancingService(Router& router);
void AddBuyMissingCostsService(Router& router);
void AddConversationsService(Router& router);
void AddCatsService(Router& router);
void AddDailyLoginService(Router& router);
/// The debug tools' admin operations that no other service owns.
void AddDebugService(Router& router);
/// Named copies of whole players, for the debug tools.
void AddSnapshotService(Router& router);
void CreateSnapshotTables(Database& database);
void AddEnergyService(Router& router);
void AddEventsService(Router& router);
void AddGachaService(Router& router);
void AddGuestCatsService(Router& router);
/// The news pages' pictures are found below `mediaUrl`.
void AddInboxService(Router& router, const std::string& mediaUrl);
void CreateInboxTables(Database& database);
/// The PNG at a path below the media address, or empty.
std::string NewsPicture(std::string_view path);
void AddInventoryService(Router& router);
void AddLimitedSlotsService(Router& router);
void AddLeaderboardService(Router& router);
void AddMissionsService(Router& router);
void AddNufService(Router& router);
void AddPhotoService(Router& router);
void AddRoomService(Router& router);
void AddSagaService(Router& router);
void AddSanctuaryService(Router& router);
void AddStallsService(Router& router);
void AddUpsellsService(Router& router);
void AddUsersService(Router& router);
void AddVideoRewardsService(Router& router);
void AddWalletService(Router& router);

}  // namespace Server
