set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# Without contraction, the rules' arithmetic gives the same results on every processor.
set(VELMORA_FLAGS -std=c++20 -pthread -fPIE -ffp-contract=off -gline-tables-only -gdwarf-4
    -Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-missing-designated-field-initializers
    -DGLM_FORCE_LEFT_HANDED -DGLM_FORCE_CTOR_INIT -DGLM_ENABLE_EXPERIMENTAL)
add_link_options(-fuse-ld=mold -pthread -Wl,--as-needed)

if(VELMORA_SANITIZE)
    set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined)
    list(APPEND VELMORA_FLAGS ${sanitizers} -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
    add_link_options(${sanitizers})
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # Paths are hashed relative to the checkout, so that several checkouts share one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_PCH_EXTSUM=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# The precompiled header, once for each optimisation level. CMake's own support writes the checkout's path into it,
# which would defeat the shared cache; this one has a checksum beside it that depends only on what went in.
function(velmora_precompiled_header level)
    set(header ${CMAKE_SOURCE_DIR}/src/Precompiled.h)
    set(output ${CMAKE_BINARY_DIR}/Precompiled${level}.pch)
    file(SHA256 ${header} header_hash)
    string(SHA256 checksum "${header_hash} ${VELMORA_FLAGS} ${level} ${CMAKE_CXX_COMPILER_VERSION} ${fmt_VERSION}")
    file(CONFIGURE OUTPUT ${output}.sum CONTENT ${checksum})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
    add_custom_command(OUTPUT ${output} DEPENDS ${output}.sum DEPFILE ${output}.d
        COMMAND ${CMAKE_CXX_COMPILER} ${VELMORA_FLAGS} ${level} -fpch-instantiate-templates -Xclang -fno-pch-timestamp
                -MD -MF ${output}.d -x c++-header ${header} -o ${output}
        COMMENT "Precompiling the common headers (${level})")
    add_custom_target(precompiled${level} DEPENDS ${output})
endfunction()
