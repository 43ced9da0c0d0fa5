# -DCALYRA_SANITIZE=ON builds every target, JUCE included, with ASan and UBSan.
if(CALYRA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
