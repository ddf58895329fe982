#pragma once

#include <string>

class BalancingData;
class Random;

/// Bring rows that were authored for an older row format up to a newer one. Each returns the text of a CSV file, which
/// the author looks over and puts in place of the old one.
namespace BalancingMigrations {

/// Predefined cats of 1.11.0: colour numbers become colour genes, and every gene gets a random hidden twin.
std::string ConvertColourGenesAndAddHidden(const BalancingData& tables, Random& random);
/// Predefined cats of 1.13.0 get a visible and a hidden personality. Throws a `BalancingError` if one has either.
std::string AddPersonalityGenes(const BalancingData& tables, Random& random);
/// Every predefined cat gets a tag quality distribution, drawn by weight.
std::string AddTagDitributions(const BalancingData& tables, Random& random);
/// The scores of the photo tasks' tags become weights. A tag without a whole score is logged and ends the rows.
std::string MigratePhotoNodes(const BalancingData& tables);

}  // namespace BalancingMigrations
