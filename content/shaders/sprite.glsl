// What every sprite, mesh and letter is drawn with unless its material names another shader.
#pragma shader Engine/Sprite

vec4 Shade() { return MainColor(); }
