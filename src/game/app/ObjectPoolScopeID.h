#pragma once

/// The game's pool scopes. Prefabs and scenes give these numbers as `poolScopeID` and `scopeID`.
namespace ObjectPoolScopeID {

inline constexpr int Game = 0;
inline constexpr int InventoryScreen = 1;
inline constexpr int Almanac = 4;
inline constexpr int PhotoSubmit = 5;
inline constexpr int SagaMapPhotoNodeUI = 6;
inline constexpr int SagaMapStoryNodeUI = 7;

}  // namespace ObjectPoolScopeID
