find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
pkg_check_modules(PACKAGES REQUIRED
    sdl2 glesv2 openal tinygltf freetype2 icu-uc icu-i18n librsvg-2.0 yaml-cpp liblz4 zlib double-conversion
    libcrypto libssl libcurl cpp-httplib sqlite3 gmock gtest benchmark)

include_directories(SYSTEM ${PACKAGES_INCLUDE_DIRS})
add_compile_definitions(CPPHTTPLIB_OPENSSL_SUPPORT CPPHTTPLIB_ZLIB_SUPPORT CPPHTTPLIB_BROTLI_SUPPORT MSGPACK_NO_BOOST)

# Each program keeps only the libraries it calls (--as-needed).
set(VELMORA_LIBRARIES stb ${PACKAGES_LIBRARIES} fmt meshoptimizer)
