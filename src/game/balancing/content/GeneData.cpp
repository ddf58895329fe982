/*
 * Binds a gene's asset fields, with the id required and the name optional.
 */
#include "game/balancing/content/GeneData.h"

#include "engine/assets/Type.h"

void GeneData::Describe(Type<GeneData>& type) {
    type.Required("id", &GeneData::ID).Optional("name", &GeneData::Name);
}
