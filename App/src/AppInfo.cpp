namespace App {
const char* Name() { return "lugaw"; }
} // namespace App
