# Carries data files inside the program: each file becomes a pair of symbols
# <symbol> and <symbol>_end in read-only data, through the assembler's
# .incbin, so a large track costs no compile time.
#
#   vantrell_embed(<target> [GENERATED] SYMBOL <name> FILE <path> [SYMBOL ... FILE ...])
#
# A source file that is missing at configure time embeds as an empty blob,
# which the game treats as a clip that failed to load. GENERATED files are
# produced by the build and always embedded.
function(vantrell_embed target)
  cmake_parse_arguments(PARSE_ARGV 1 EMBED "GENERATED" "" "")
  set(args ${EMBED_UNPARSED_ARGUMENTS})
  set(asm ".section .rodata\n")
  set(depends "")
  while(args)
    list(POP_FRONT args keyword_symbol symbol keyword_file path)
    if(NOT keyword_symbol STREQUAL "SYMBOL" OR NOT keyword_file STREQUAL "FILE")
      message(FATAL_ERROR "vantrell_embed: expected SYMBOL <name> FILE <path>")
    endif()
    string(APPEND asm ".global ${symbol}\n.global ${symbol}_end\n.balign 16\n${symbol}:\n")
    if(EMBED_GENERATED OR EXISTS "${path}")
      string(APPEND asm ".incbin \"${path}\"\n")
      list(APPEND depends "${path}")
    endif()
    string(APPEND asm "${symbol}_end:\n.byte 0\n")
  endwhile()
  string(APPEND asm ".section .note.GNU-stack,\"\",@progbits\n")
  set(output "${CMAKE_CURRENT_BINARY_DIR}/${target}_embedded.S")
  file(CONFIGURE OUTPUT "${output}" CONTENT "${asm}" @ONLY)
  set_source_files_properties("${output}" PROPERTIES OBJECT_DEPENDS "${depends}")
  target_sources(${target} PRIVATE "${output}")
endfunction()
